#include "platform/fps_kit/RagdollRig.h"

namespace eng {

namespace {

using J = RagdollPart::Joint;

// About 70 kg in all, heaviest in the trunk, so the limbs follow it rather
// than fling it. The limits keep a fallen body in poses a person can take:
// the waist bends without twisting, the neck nods and turns a little, arms
// and legs swing in a cone around where they hang and barely twist.
constexpr RagdollPart kHuman[] = {
    {"Pose/Hips", "", 12.0f, J::None, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
    {"Pose/Torso", "Pose/Hips", 24.0f, J::Hinge, {0, -0.24f, 0}, {1, 0, 0}, {-45, 45, 0}},
    {"Pose/Head", "Pose/Torso", 5.0f, J::ConeTwist, {0, -0.14f, 0}, {0, 1, 0}, {35, 35, 30}},
    {"Pose/ArmL", "Pose/Torso", 4.0f, J::ConeTwist, {0, 0, 0}, {0, -1, 0}, {80, 80, 20}},
    {"Pose/ArmR", "Pose/Torso", 4.0f, J::ConeTwist, {0, 0, 0}, {0, -1, 0}, {80, 80, 20}},
    {"Pose/LegL", "Pose/Hips", 10.5f, J::ConeTwist, {0, 0, 0}, {0, -1, 0}, {55, 40, 15}},
    {"Pose/LegR", "Pose/Hips", 10.5f, J::ConeTwist, {0, 0, 0}, {0, -1, 0}, {55, 40, 15}},
};

} // namespace

std::span<const RagdollPart> RagdollPart::human() { return kHuman; }

} // namespace eng
