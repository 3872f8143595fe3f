#include "app/startup/catalog_format_check.h"

#include "catalog/conversion/catalog_conversion.h"
#include "catalog/record/shown_date.h"
#include "resources/show_result.h"

namespace tunedex {

void CheckCatalogFormatAtStart(
    const AppState& state, const std::function<std::unique_ptr<ProgressMeter>()>& openProgress) {
    ConversionContext context{state.catalogBaseName, ShownDateToStored(TodayAsShownDate()),
                              openProgress};
    ShowResult(CheckCatalogVersion(context), MessageOwner::MainWindow);
}

}  // namespace tunedex
