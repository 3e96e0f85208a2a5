#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "tests/platform/engine/audio/AudioTestClips.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace props_test {

using nlohmann::json;

using testing_support::component;
using testing_support::object;
using testing_support::scene;

// An explosion object as level designers place one.
inline json blast(const std::string& name, json position, json fields = json::object())
{
    if (!fields.contains("explodeSounds")) {
        fields["explodeSounds"] = {"tone0", "tone1"};
    }
    return object(name, std::move(position),
                  {component("AudioSource", {{"playOnAwake", false}}), component("explosionForce", std::move(fields))});
}

// A headless engine with physics, sound and the interface, the real
// templates of the game's scenes folder, and four short tones "tone0".."tone3".
class PropsTest : public ::testing::Test {
protected:
    PropsTest()
    {
        for (int i = 0; i < 4; ++i) {
            tones.push_back(testing_support::addToneClip("tone" + std::to_string(i), 0.5f));
        }
    }

    template <class T> T& get(const std::string& path)
    {
        T* c = t.object(path).getComponent<T>();
        if (!c) {
            throw std::runtime_error("no component on " + path);
        }
        return *c;
    }

    // Live objects of that name anywhere in the scene.
    std::vector<eng::GameObject*> named(const std::string& name)
    {
        std::vector<eng::GameObject*> out;
        std::vector<eng::GameObject*> open;
        for (const auto& r : t.scene().roots()) {
            open.push_back(r.get());
        }
        while (!open.empty()) {
            eng::GameObject* o = open.back();
            open.pop_back();
            if (o->name() == name) {
                out.push_back(o);
            }
            for (const auto& c : o->children()) {
                open.push_back(c.get());
            }
        }
        return out;
    }

    void addTemplate(const std::string& name, json tree)
    {
        tree["name"] = name;
        t.engine().templates().add(eng::TemplateDef{name, name + ".json", std::move(tree)});
    }

    std::vector<eng::AudioClipRef> tones;
    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    eng::LogCapture log;
};

// Remembers every "Damage" its object receives.
class DamageLog : public eng::Component {
public:
    std::vector<float> received;
    void Damage(float amount) { received.push_back(amount); }
};

} // namespace props_test
