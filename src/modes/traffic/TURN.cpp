/*
 * Scores the zone through state shared with the controller: a correct entry sets TURNLEFT, which
 * the result board reads later, and either outcome goes on to the controller's verdict methods.
 */
#include "modes/traffic/TURN.h"

#include "level/LevelFrame.h"
#include "platform/VehicleKit.h"

using namespace levelframe;

// The indicator read and set is the driven vehicle's, whichever body entered.
void TURN::triggerEntered(SceneObject& body) {
  if (body.tag() != "Player") return;
  Trafficrulemode& t = *trafic;
  if (vehicleOf(t.PlayerVehicle()).indicator == Indicator::Left) {
    log("on");
    t.TURNLEFT = true;
    hide(t.leftCross);
    show(t.leftTick);
    t.curectturn();
  } else {
    // TURNLEFT and the cross are left as they were.
    log("off");
    t.wrongturn();
  }
}

void TURN::triggerLeft(SceneObject& body) {
  if (body.tag() != "Player") return;
  vehicleOf(trafic->PlayerVehicle()).indicator = Indicator::Off;
  disarm(object());
  hide(btnof);
}

void TURN::describe(Fields& f) {
  f("trafic", trafic)("btnof", btnof);
}
