#include "catalog/extra/more_about_disc_dialog.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include "catalog/extra/cover_image.h"
#include "catalog/extra/extra_messages.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/utf8_text.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

struct TextField {
    int id;
    std::string DiscExtras::*member;
    int limit;  // bytes of the stored text
};

constexpr TextField kTextFields[] = {
    {kMoreBarcode, &DiscExtras::barcode, 13},
    {kMoreLabel, &DiscExtras::label, 100},
    {kMoreCatalogNumber, &DiscExtras::catalogNumber, 50},
    {kMoreReleaseId, &DiscExtras::releaseId, 36},
    {kMoreMediumId, &DiscExtras::mediumId, 36},
    {kMoreIsrcs, &DiscExtras::isrcs, 99 * 13},
    {kMoreNotes, &DiscExtras::notes, 2000},
    {kMoreLentTo, &DiscExtras::lentTo, 100},
    {kMoreLentSince, &DiscExtras::lentSince, 10},
};

bool DigitsOnly(const std::string&, char typed) {
    return std::iscntrl(static_cast<unsigned char>(typed)) ||
           std::isdigit(static_cast<unsigned char>(typed));
}

std::string NumberText(int number) {
    return number > 0 ? std::to_string(number) : std::string();
}

void Tell(const std::string& text) {
    ShowMessageBox(MessageOwner::Focus, text, LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
}

class MoreAboutDiscDialog {
public:
    MoreAboutDiscDialog(DiscExtras& extras, std::string today)
        : extras_(extras), cover_(extras.coverImage), today_(std::move(today)) {}

    void Opened(DialogControls& controls) {
        for (const TextField& field : kTextFields) {
            controls.SetTextLimit(field.id, field.limit);
            controls.SetText(field.id, StoredTextFromUtf8(extras_.*field.member));
        }
        controls.SetCharacterFilter(kMoreBarcode, DigitsOnly);
        for (const int id : {kMoreDiscNumber, kMoreDiscCount}) {
            controls.SetTextLimit(id, 2);
            controls.SetCharacterFilter(id, DigitsOnly);
        }
        controls.SetText(kMoreDiscNumber, NumberText(extras_.discNumber));
        controls.SetText(kMoreDiscCount, NumberText(extras_.discCount));
        ShowCover(controls);
    }

    bool Command(DialogControls& controls, int id, ControlNotice notice) {
        if (id == kMoreCoverPicture && notice == ControlNotice::FileDropped) {
            TakeCoverFile(controls, controls.Text(kMoreCoverPicture));
            return true;
        }
        if (id == kMoreLentTo && notice == ControlNotice::Changed) {
            if (!controls.Text(kMoreLentTo).empty() && controls.Text(kMoreLentSince).empty())
                controls.SetText(kMoreLentSince, today_);
            return true;
        }
        if (notice != ControlNotice::Clicked) return false;
        switch (id) {
            case kMoreSetCover: ChooseCover(controls); return true;
            case kMoreRemoveCover:
                cover_.clear();
                ShowCover(controls);
                return true;
            case kOkButton:
                if (Store(controls)) controls.End(kOkButton);
                return true;
            case kCancelButton: controls.End(kCancelButton); return true;
            default: return false;
        }
    }

private:
    void ShowCover(DialogControls& controls) {
        controls.SetText(kMoreCover, DescribeCoverImage(cover_));
        controls.SetImage(kMoreCoverPicture, cover_);
        controls.Enable(kMoreRemoveCover, !cover_.empty());
    }

    void ChooseCover(DialogControls& controls) {
        const std::vector<std::string> chosen =
            ShowFileDialog(FileDialogRequest{FileDialogKind::OpenOne,
                                             LoadString(kCoverTitleString),
                                             {},
                                             {},
                                             {{LoadString(kCoverFilesString), "*.jpg *.jpeg *.png"},
                                              {LoadString(kAllFilesString), "*"}},
                                             {}});
        if (!chosen.empty()) TakeCoverFile(controls, chosen.front());
    }

    void TakeCoverFile(DialogControls& controls, const std::string& path) {
        std::string problem;
        std::string bytes = ReadCoverImageFile(path, problem);
        if (!problem.empty()) {
            Tell(problem);
            return;
        }
        cover_ = std::move(bytes);
        ShowCover(controls);
    }

    // False, after telling the user, when a field cannot be kept as it stands.
    bool Store(DialogControls& controls) {
        const size_t barcode = controls.Text(kMoreBarcode).size();
        if (barcode != 0 && barcode != 8 && barcode != 12 && barcode != 13) {
            Tell(LoadString(kBarcodeDigitsString));
            controls.Focus(kMoreBarcode);
            return false;
        }
        const int number = std::atoi(controls.Text(kMoreDiscNumber).c_str());
        const int count = std::atoi(controls.Text(kMoreDiscCount).c_str());
        if (count > 0 && number > count) {
            Tell(FormatText(LoadString(kDiscOfSetString), number, count));
            controls.Focus(kMoreDiscNumber);
            return false;
        }
        for (const TextField& field : kTextFields)
            extras_.*field.member = Utf8FromStoredText(controls.Text(field.id));
        extras_.discNumber = number;
        extras_.discCount = count;
        extras_.coverImage = cover_;
        return true;
    }

    DiscExtras& extras_;
    std::string cover_;
    std::string today_;
};

}  // namespace

DialogHandler MoreAboutDisc(DiscExtras& extras, std::string today) {
    return HandlerOf(std::make_shared<MoreAboutDiscDialog>(extras, std::move(today)));
}

}  // namespace tunedex
