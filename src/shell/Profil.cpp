#include "shell/Profil.h"

#include "shell/PrefKeys.h"

#include "garage/garage.h"
#include "platform/PrefStore.h"

#include <utility>

// The company name goes under "Playername" and the driver name under "CCompanyname": the
// main menu reads them so, and stored profiles depend on it.
void Profil::save() {
  playername = COMPANYtext->text();
  Companyname = nametext->text();
  prefs().setString(prefkeys::playerName, playername);
  prefs().setString(prefkeys::companyName, Companyname);
}

void Profil::SelectProfile(int NUMB) {
  ProfileIndex = NUMB;
  COMPANYImage->setSprite(Picture[ProfileIndex]);
}

void Profil::SAVEPROFIL() {
  COMPANYImage->setSprite(Picture[ProfileIndex]);
  prefs().setInt(prefkeys::companyLogo, ProfileIndex);
}

void Profil::SELECTDRIVERPROFIL(int DRIVERNO) {
  DRIVERINDEX = DRIVERNO;
  DRIVERIMAGE->setSprite(DRIVERPIC[DRIVERINDEX]);
}

void Profil::SAVEdRIVER() {
  prefs().setInt(prefkeys::driverImage, DRIVERINDEX);
  DRIVERIMAGE->setSprite(DRIVERPIC[DRIVERINDEX]);
}

void Profil::Selectflag(int flagNo) {
  flagindex = flagNo;
  flagimage->setSprite(flagpic[flagindex]);
}

void Profil::saveflag() {
  prefs().setInt(prefkeys::flagImage, flagindex);
  flagimage->setSprite(flagpic[flagindex]);
}

// The showroom offers this country's liveries at its next first set-up or country change.
void Profil::flag(std::string flagName) {
  garage::currentCountryName = std::move(flagName);
}

void Profil::describe(Fields& f) {
  f("COMPANYtext", COMPANYtext)("COMPANYholder", COMPANYholder)("nametext", nametext)(
      "nameholder2", nameholder2)("playername", playername)("Companyname", Companyname)(
      "COMPANYImage", COMPANYImage)("DRIVERIMAGE", DRIVERIMAGE)("flagimage", flagimage)(
      "Picture", Picture)("DRIVERPIC", DRIVERPIC)("flagpic", flagpic);
  f.op("save", &Profil::save)
      .op("SelectProfile", &Profil::SelectProfile)
      .op("SAVEPROFIL", &Profil::SAVEPROFIL)
      .op("SELECTDRIVERPROFIL", &Profil::SELECTDRIVERPROFIL)
      .op("SAVEdRIVER", &Profil::SAVEdRIVER)
      .op("Selectflag", &Profil::Selectflag)
      .op("saveflag", &Profil::saveflag)
      .op("flag", &Profil::flag);
}
