/*
 * Registers DamageLog during static initialisation as "TestDamageLog", with "Damage" callable by
 * name.
 */
#include "tests/game/player/PropsFixture.h"

namespace props_test {
namespace {

const eng::Registration<DamageLog> registration("TestDamageLog", [](eng::TypeBuilder<DamageLog>& t) {
    t.method("Damage", &DamageLog::Damage);
});

} // namespace
} // namespace props_test
