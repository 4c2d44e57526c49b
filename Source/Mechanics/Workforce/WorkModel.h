#pragma once
#include <array>
#include <string>

namespace Build {

// The text, description and icon of the eight work types a crew has
// priorities for, read from the work-model file.
class WorkModel {
public:
    static constexpr const char* FileName = "Configuration/WorkModel.xml";
    static const char* const WorkTypeNames[];
    struct Record {
        std::string text, description, icon;
    };

    explicit WorkModel(const std::string& fileName = FileName);
    const Record& Get(int workType) const { return m_records.at(size_t(workType)); }
    Record& At(int workType) { return m_records.at(size_t(workType)); }

private:
    std::array<Record, 8> m_records;
};

} // namespace Build
