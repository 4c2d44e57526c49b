#pragma once

namespace Build {

// The level's job and handling-task lists. A stand-in until the workforce is
// built: it holds no jobs and takes no tasks.
class TaskMaster {};

} // namespace Build
