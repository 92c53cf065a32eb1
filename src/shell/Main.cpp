#include "shell/Main.h"

#include "platform/AdService.h"
#include "platform/Audio.h"
#include "platform/PrefStore.h"
#include "platform/Tweens.h"
#include "shell/PictureList.h"
#include "shell/PrefKeys.h"
#include "shell/StoredText.h"
#include "shell/WebAddresses.h"

void Main::start() {
  clock().setTimeScale(1);
  // "CCompanyname" holds the driver name and "Playername" the company name.
  Sprite& driver =
      pictureAt(device(), DRIVERPIC, prefs().getInt(prefkeys::driverImage), prefkeys::driverImage);
  PROF->setSprite(driver);
  PROFIL->setSprite(driver);
  COMLOGO->setSprite(
      pictureAt(device(), LOGOPIC, prefs().getInt(prefkeys::companyLogo), prefkeys::companyLogo));
  FLAG->setSprite(
      pictureAt(device(), FLAGPIC, prefs().getInt(prefkeys::flagImage), prefkeys::flagImage));
  // Read back no longer than they can be typed: the store may hold a name of any length.
  const std::string driverName =
      storedText(prefs(), prefkeys::companyName, prefkeys::companyNameCharacters);
  DRIVR->setText(driverName);
  AGE->setText(storedText(prefs(), prefkeys::age, prefkeys::ageCharacters));
  DRIVERNAME->setText(driverName);
  COMPANYNAME->setText(storedText(prefs(), prefkeys::playerName, prefkeys::playerNameCharacters));
  ads().hideBottomLeftBanner();
  showSoundState();
}

namespace {
// How long the note that a web page could not be opened stays up.
constexpr double kWebNoteSeconds = 4.0;
} // namespace

void Main::tick() {
  // The browser's refusal may come a moment after the press: one note for it, on top of the
  // menu's panels; a second refusal while it shows keeps it up longer, never a second note.
  if (!device().takeOpenFailure() || !webNote) return;
  show(webNote);
  startRoutine(hideWebNote(++webNotesShown_));
}

TimedRoutine Main::hideWebNote(int shown) {
  co_await seconds(kWebNoteSeconds);
  if (shown == webNotesShown_) hide(webNote);
}

void Main::showSoundState() {
  if (soundState) soundState->setText(audio().masterVolume() > 0.0f ? "SOUND: ON" : "SOUND: OFF");
}

void Main::paly() {
  show(garage);
  hide(main);
}

void Main::exxx() {
  ads().showBottomLeftBanner();
  hide(main);
  show(eixt);
}

void Main::Sett() {
  ads().showBottomLeftBanner();
  hide(main);
  show(set);
  showSoundState();
}

// The three mode operations differ only in the level panel they open; each hides modes and main
// together, so neither stays behind it.
void Main::mode1() {
  show(level);
  hide(modes);
  hide(main);
}

void Main::MODE2() {
  show(TRAFICLEVEL);
  hide(modes);
  hide(main);
}

void Main::offroad() {
  show(offroadd);
  hide(modes);
  hide(main);
}

// The card turns about the vertical axis: face-on at 0 degrees, edge-on (unseen) at 90.
void Main::rr() {
  // The card must be active before it turns, or the turn would not be seen.
  show(IMAGEPRO);
  show(btn);
  tweens().rotate(*IMAGEPRO, rotationFromDegrees({0, 0, 0}), 0.5);
}

// The card ends edge-on but stays active, and btn stays shown; rr turns the card back to 0
// degrees.
void Main::rc() {
  tweens().rotate(*IMAGEPRO, rotationFromDegrees({0, 90, 0}), 1.0);
}

void Main::soundon() {
  audio().setMasterVolume(1);
  showSoundState();
}

void Main::soundoff() {
  audio().setMasterVolume(0);
  showSoundState();
}

void Main::privacy() {
  device().openUrl(webaddresses::privacyPolicy());
}

void Main::rateus() {
  device().openUrl(webaddresses::rateUs());
}

void Main::moregame() {
  device().openUrl(webaddresses::moreGames());
}

void Main::hideaddd() {
  ads().hideBottomLeftBanner();
}

void Main::yes() {
  device().quit();
}

void Main::describe(Fields& f) {
  f("main", main)("modes", modes)("level", level)("eixt", eixt)("set", set)(
      "TRAFICLEVEL", TRAFICLEVEL)("offroadd", offroadd)("IMAGEPRO", IMAGEPRO)("btn", btn)(
      "garage", garage)("PROFIL", PROFIL)("COMLOGO", COMLOGO)("PROF", PROF)("FLAG", FLAG)(
      "DRIVERNAME", DRIVERNAME)("COMPANYNAME", COMPANYNAME)("DRIVR", DRIVR)("AGE", AGE)("DRIVERPIC",
                                                                                        DRIVERPIC)(
      "LOGOPIC", LOGOPIC)("FLAGPIC", FLAGPIC)("soundState", soundState)("webNote", webNote);
  f.op("paly", &Main::paly)
      .op("exxx", &Main::exxx)
      .op("Sett", &Main::Sett)
      .op("mode1", &Main::mode1)
      .op("MODE2", &Main::MODE2)
      .op("offroad", &Main::offroad)
      .op("rr", &Main::rr)
      .op("rc", &Main::rc)
      .op("soundon", &Main::soundon)
      .op("soundoff", &Main::soundoff)
      .op("privacy", &Main::privacy)
      .op("rateus", &Main::rateus)
      .op("moregame", &Main::moregame)
      .op("hideaddd", &Main::hideaddd)
      .op("yes", &Main::yes);
}
