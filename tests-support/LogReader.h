#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include "Tools/ExceptionLog.h"

// The exception log as written so far; each test process has a working folder
// of its own, so this is the log of this process only.
inline std::string ReadLog() {
    Tarnwick::ExceptionLog::GetInstance().Flush();
    std::ifstream in(Tarnwick::ExceptionLog::FileName(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
