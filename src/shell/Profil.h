#pragma once
// The profile editor: the two names, and the driver picture, company logo and flag picked
// from their lists. Picking changes only the preview and the index of this run; each save
// button stores one item. The flag buttons also name the showroom's country.

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

#include <string>

class Profil : public Behaviour {
public:
  Ref<Text> COMPANYtext; // typed in the company-name field
  Ref<Text> COMPANYholder;
  Ref<Text> nametext; // typed in the driver-name field
  Ref<Text> nameholder2;

private:
  std::string playername;  // the company name, as save copies it
  std::string Companyname; // the driver name, as save copies it

public:
  Ref<Image> COMPANYImage;
  Ref<Image> DRIVERIMAGE;
  Ref<Image> flagimage;
  List<Ref<Sprite>> Picture; // company logos, in the main menu's order
  List<Ref<Sprite>> DRIVERPIC;
  List<Ref<Sprite>> flagpic;
  // The last picks of this run; 0 at every app start, never loaded from the store.
  static inline int ProfileIndex = 0;
  static inline int DRIVERINDEX = 0;
  static inline int flagindex = 0;

  void save();
  void SelectProfile(int NUMB);
  void SAVEPROFIL();
  void SELECTDRIVERPROFIL(int DRIVERNO);
  void SAVEdRIVER();
  void Selectflag(int flagNo);
  void saveflag();
  void flag(std::string flagName);
  void describe(Fields& f) override;
};
