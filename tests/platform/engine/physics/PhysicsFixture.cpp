/*
 * Keeps the shared contact lists as function-local statics, so they exist before their first use,
 * and registers the journal component with its label as a settable field.
 */
#include "tests/platform/engine/physics/PhysicsFixture.h"

namespace physics_test {

std::vector<std::string>& ContactJournal::lines()
{
    static std::vector<std::string> journal;
    return journal;
}

std::vector<eng::Collision>& ContactJournal::collisions()
{
    static std::vector<eng::Collision> hits;
    return hits;
}

namespace {

const eng::Registration<ContactJournal> registration("TestContactJournal", [](eng::TypeBuilder<ContactJournal>& t) {
    t.field("label", &ContactJournal::label);
});

} // namespace

} // namespace physics_test
