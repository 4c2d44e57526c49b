#include "Mechanics/Logistics/LogisticsServices.h"

namespace Build {

LogisticsServices& LogisticsServices::Get() {
    static LogisticsServices services;
    return services;
}

} // namespace Build
