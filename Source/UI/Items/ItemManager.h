#pragma once

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The level's registry of item panels by registered name. A stand-in until
// the items are built: it holds no item and saves nothing.
class ItemManager {
public:
    static ItemManager& GetInstance();
    // The level's unload: the next use makes a fresh one.
    static void DeleteInstance();

    void Serialize(Tarnwick::Serializer& serializer) { (void)serializer; }
};

} // namespace Build
