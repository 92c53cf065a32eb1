#pragma once
// The main menu: shows the stored driver profile when it starts; its buttons switch the
// menu screen's panels, flip the profile card, switch the sound, open the game's web pages
// and quit.

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

class Main : public Behaviour {
public:
  Ref<SceneObject> main;        // the panel with the menu's buttons
  Ref<SceneObject> modes;       // mode selection
  Ref<SceneObject> level;       // route-mode levels
  Ref<SceneObject> eixt;        // exit confirmation
  Ref<SceneObject> set;         // settings
  Ref<SceneObject> TRAFICLEVEL; // traffic-rule levels
  Ref<SceneObject> offroadd;    // offroad levels
  Ref<SceneObject> IMAGEPRO;    // the profile card
  Ref<SceneObject> btn;         // shown with the card
  Ref<SceneObject> garage;      // the showroom
  Ref<Image> PROFIL;
  Ref<Image> COMLOGO;
  Ref<Image> PROF;
  Ref<Image> FLAG;
  Ref<Text> DRIVERNAME;
  Ref<Text> COMPANYNAME;
  Ref<Text> DRIVR;
  Ref<Text> AGE;
  // Same order as the profile editor's lists.
  List<Ref<Sprite>> DRIVERPIC;
  List<Ref<Sprite>> LOGOPIC;
  List<Ref<Sprite>> FLAGPIC;
  // The settings' line that says whether the sound is on or off.
  Ref<Text> soundState;
  // Shown for a while when a web page could not be opened.
  Ref<SceneObject> webNote;

  void start() override;
  void tick() override;
  void paly();
  void exxx();
  void Sett();
  void mode1();
  void MODE2();
  void offroad();
  void rr();
  void rc();
  void soundon();
  void soundoff();
  void privacy();
  void rateus();
  void moregame();
  void hideaddd();
  void yes();
  void describe(Fields& f) override;

private:
  void showSoundState();
  TimedRoutine hideWebNote(int shown);
  int webNotesShown_ = 0;
};
