// Game code that writes a field through the loader's slot, behind the loader's back: this must
// not compile.
#include "platform/Behaviour.h"

class Meddler : public Fields {
public:
  using Fields::Fields;

protected:
  void visitField(std::string_view, FieldSlot& slot) override { slot.setNumber(1); }
};

int gameCodeUsesASlot() {
  return 0;
}
