#pragma once
#include <functional>
#include <memory>
#include <string>
#include "Tools/Vector.h"

namespace Build {

// The window a storage shows over itself while a developer inspects it. The
// in-game interface installs the factory that loads and places the window;
// destroying the widget takes the window away again.
class StorageDebugWidget {
public:
    using Factory = std::function<std::unique_ptr<StorageDebugWidget>(const std::string& name,
                                                                      const Tarnwick::Vector3D<float>& position)>;
    static constexpr const char* Layout = "logisticsLayouts/storageInfo.layout";

    virtual ~StorageDebugWidget() = default;

    // Without a factory no widget is shown.
    static void SetFactory(Factory factory);
    static const Factory& GetFactory();
};

} // namespace Build
