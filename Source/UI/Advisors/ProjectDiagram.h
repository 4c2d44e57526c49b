#pragma once

namespace CEGUI {
class Diagram;
}

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The saved form of a diagram's contents: its x and y marks, its x and y
// labels, its x range and each measurement's values from x min to x max by a
// step. Reading replaces the marks, the labels and the values; it creates no
// measurement (the diagram's owner made them).
class ProjectDiagram {
public:
    static void Serialize(Tarnwick::Serializer& serializer, CEGUI::Diagram& diagram, float step);
};

} // namespace Build
