#include "app/commands/window_record.h"

#include "app/app_state.h"
#include "app/window/main_window.h"
#include "catalog/extra/record_with_extras.h"
#include "catalog/metadata/new_disc_names.h"
#include "platform/mci/mci.h"

namespace tunedex {

RecordContext RecordOf(MainWindow& window, AppState& state) {
    const std::string& catalog = state.catalogBaseName;
    return RecordContext{state.currentDisc, window.Form(), state.settings, catalog,
                         [&catalog](const DiscKey& key) { DropExtrasOfNewRecord(catalog, key); }};
}

void LookUpDiscInDrive(MainWindow& window, AppState& state) {
    StoreDiscKey(state.currentDisc, MakeDiscKey(state.toc.discLengthMs, state.toc.trackCount,
                                                TrackLengths(state.toc)));
    RecordContext context = RecordOf(window, state);
    if (LookUpCurrentDisc(context)) return;
    NameDiscWithoutRecord(context, CurrentDiscText(), state.toc.trackCount);
}

}  // namespace tunedex
