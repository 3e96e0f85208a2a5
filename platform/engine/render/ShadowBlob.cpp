/*
 * Registers ShadowBlob under its own name at static initialisation, exposing its radius, length
 * and strength as named fields.
 */
#include "platform/engine/render/ShadowBlob.h"

#include "platform/engine/scene/Registration.h"

namespace eng {

namespace {

const Registration<ShadowBlob> registration("ShadowBlob", [](TypeBuilder<ShadowBlob>& t) {
    t.field("radius", &ShadowBlob::radius).field("length", &ShadowBlob::length).field("strength", &ShadowBlob::strength);
});

} // namespace

} // namespace eng
