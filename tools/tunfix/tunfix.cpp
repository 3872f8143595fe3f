#include "tools/tunfix/tunfix.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/startup/command_line.h"
#include "catalog/extra/extra_store.h"
#include "catalog/extra/extra_transfer.h"
#include "catalog/isam/bt3.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/byte_order.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/file_set_check.h"
#include "catalog/isam/file_names.h"
#include "catalog/isam/file_set_repair.h"
#include "catalog/isam/journal.h"
#include "catalog/isam/recovery.h"
#include "tools/tunfix/record_json.h"
#include "tools/tunfix/record_layout.h"

namespace tunedex::tunfix {
namespace {

constexpr int kLockFailedError = 13;    // the library's error when another open keeps it out
constexpr int kDumpBufferSize = 32767;  // above the largest record of any store

enum class Action { kCheck, kRepair, kDump, kHelp };

struct Request {
    Action action = Action::kCheck;
    std::string baseName;
    int index = 0;
    std::string error;
};

bool IsIndexNumber(const std::string& text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

Request ParseArguments(const std::vector<std::string>& arguments) {
    Request request;
    std::vector<std::string> operands;
    bool actionGiven = false;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            request.action = Action::kHelp;
            return request;
        }
        if (argument == "--repair" || argument == "--dump") {
            if (actionGiven) request.error = "give one of --repair and --dump";
            actionGiven = true;
            request.action = argument == "--repair" ? Action::kRepair : Action::kDump;
        } else if (argument.size() > 1 && argument[0] == '-') {
            request.error = "unknown option '" + argument + "'";
        } else {
            operands.push_back(argument);
        }
    }
    const size_t most = request.action == Action::kDump ? 2 : 1;
    if (request.error.empty() && (operands.empty() || operands.size() > most)) {
        request.error = operands.empty() ? "no catalog given" : "too many arguments";
    }
    if (!request.error.empty()) return request;
    if (operands.size() == 2) {
        if (!IsIndexNumber(operands[1])) {
            request.error = "INDEX is a number from 0 to 9, not '" + operands[1] + "'";
            return request;
        }
        request.index = operands[1][0] - '0';
    }
    // The catalog as the program's command line names it: with or without its extension.
    request.baseName =
        ParseCommandLine({operands[0]}, std::filesystem::current_path()).catalogBaseName;
    if (request.baseName.empty()) request.error = "no catalog given";
    return request;
}

// Takes the lock that every open of the library holds on the index file, so that no program
// opens the catalog while it is checked or rebuilt. Without an index file nothing can be open.
// A check of files that cannot be written holds the lock as a reader, which keeps every writer
// out all the same.
int HoldCatalog(const std::string& baseName, bool toWrite, bt3::DiskFile& lock,
                std::ostream& err) {
    // In the set's own spelling: an old catalog may be CDDAT.NX.
    const std::string path = bt3::FileSetPath(baseName, ".nx");
    if (!bt3::FileExists(path)) return kExitClean;
    const bool writable = lock.Open(path, false);
    if (!writable && (toWrite || !lock.Open(path, false, true))) {
        err << "tunfix: " << path << ": " << std::strerror(errno) << '\n';
        return kExitDamaged;
    }
    if (!lock.HoldOpenLock(writable)) {
        err << "tunfix: the catalog is in use by a running program\n";
        return kExitInUse;
    }
    return kExitClean;
}

// The files in memory as a journal beside them leaves them, when it is one of theirs.
bt3::FileSetImages AsTheJournalLeavesThem(const std::string& baseName, std::ostream& out) {
    bt3::FileSetImages images = bt3::ReadFileSetImages(baseName);
    bt3::LeftJournal journal;
    bool found = false;
    if (bt3::ReadLeftJournal(bt3::Journal::PathFor(baseName), journal, found) != 0 || !found) return images;
    std::optional<std::string>* files[3] = {&images.index, &images.mapper, &images.store};
    for (int f = 0; f < 3; ++f) {
        if (!*files[f]) return images;
        const std::string& bytes = **files[f];
        const auto head = static_cast<long>(std::min<size_t>(bytes.size(), 4096));
        std::vector<uint8_t> first(bytes.begin(), bytes.begin() + head);
        if (!journal.Fits(f, static_cast<int64_t>(bytes.size()), std::move(first))) return images;
    }
    bool changed = false;
    for (int f = 0; f < 3; ++f) {
        const std::string before = **files[f];
        journal.ApplyInto(f, **files[f]);
        changed = changed || **files[f] != before;
    }
    if (journal.undo) {
        out << "journal: the change a program left unfinished is taken back in what is checked\n";
    } else if (changed) {
        out << "journal: saves that had not reached the files are played back in what is "
               "checked\n";
    }
    return images;
}

// The records, of those the checker found, that break their own layout.
size_t GarbledRecords(const bt3::FileSetReport& report) {
    return static_cast<size_t>(std::count_if(
        report.records.begin(), report.records.end(),
        [](const auto& record) { return !KeepsRecordLayout(record.second.userBytes); }));
}

// Rows of the side database whose disc has no record: harmless, but worth knowing, since a
// record saved for the disc again would take them up.
void ReportUnmatchedExtras(const std::string& baseName, const bt3::FileSetReport& report,
                           std::ostream& out) {
    std::vector<DiscKey> keys;
    for (const auto& [address, record] : report.records) {
        if (record.userBytes.size() >= kDiscKeyOffset + kDiscKeySize)
            keys.push_back(ReadDiscKey(record.userBytes.data()));
    }
    for (const DiscKey& key : UnmatchedExtraKeys(baseName, keys)) {
        out << "unmatched: " << ExtraStorePath(baseName) << " keeps extras of a disc with no "
            << "record (" << DescribeDiscKey(key) << ")\n";
    }
}

int Check(const std::string& baseName, std::ostream& out) {
    const bt3::FileSetReport report = bt3::CheckFileImages(AsTheJournalLeavesThem(baseName, out));
    for (const std::string& problem : report.problems) out << "problem: " << problem << '\n';
    for (const std::string& mark : report.marks) out << "mark: " << mark << '\n';
    for (const bt3::StoreGap& gap : report.storeGaps) {
        out << "unused: store bytes " << gap.offset << " to " << gap.offset + gap.length - 1
            << " are in no slot\n";
    }
    ReportUnmatchedExtras(baseName, report, out);
    const size_t garbled = GarbledRecords(report);
    if (garbled > 0) out << "problem: " << garbled << " records break their own layout\n";
    const bool clean = report.Clean() && garbled == 0;
    out << baseName << ": " << report.records.size() << " records, ";
    if (clean) {
        out << "intact\n";
    } else if (report.problems.empty() && garbled == 0) {
        out << "only the marks of an open that did not close; tunfix --repair clears them\n";
    } else {
        out << report.problems.size() + (garbled > 0 ? 1 : 0)
            << " broken rules; tunfix --repair rebuilds the files\n";
    }
    return clean ? kExitClean : kExitDamaged;
}

// Plays a journal left behind back first, then rebuilds only what still needs it: marks
// alone are cleared, broken rules or garbled records make a rebuild, which counts a garbled
// record as one that could not be read.
int Repair(const std::string& baseName, std::ostream& out, std::ostream& err) {
    bt3::DiskFile index, mapper, store;
    const bt3::FileSetFiles files = {&index, &mapper, &store};
    const char* extensions[] = {".nx", ".mp", ".st"};
    for (int f = 0; f < 3; ++f) {
        if (files[f]->Open(baseName + extensions[f], false)) continue;
        err << "tunfix: " << baseName << extensions[f] << ": " << std::strerror(errno) << '\n';
        return kExitDamaged;
    }
    bool undone = false, replayed = false;
    Bt3Recovery recovery;
    const int error = bt3::Journal::Recover(bt3::Journal::PathFor(baseName), files, undone, replayed);
    if (error != 0 ||
        bt3::RecoverFileSet(baseName, files, undone, recovery, KeepsRecordLayout) != 0) {
        if (error != 0) bt3::Raise(error);
        err << "tunfix: " << baseName << " cannot be rebuilt: " << bt3ErrText() << '\n';
        return kExitDamaged;
    }
    if (undone) out << "played back the journal: the change a program left unfinished is undone\n";
    if (replayed) out << "played back the journal: saves that had not reached the files are in them\n";
    switch (recovery.kind) {
        case kBt3Rebuilt:
            out << "copied the files to " << recovery.copyBase << ".nx, .mp and .st\n";
            out << "kept " << recovery.recordsKept << " records, dropped "
                << recovery.recordsDropped << '\n';
            break;
        case kBt3MarksCleared: out << "cleared the marks of an open that did not close\n"; break;
        default: out << "nothing to repair\n"; break;
    }
    return Check(baseName, out);
}

int Dump(const std::string& baseName, int index, std::ostream& out, std::ostream& err) {
    Bt3Handle handle = bt3Open(baseName.c_str(), 0);
    if (handle == nullptr) {
        const bool inUse = bt3ErrNum() == kLockFailedError;
        err << "tunfix: " << (inUse ? "the catalog is in use by a running program" : bt3ErrText())
            << '\n';
        return inUse ? kExitInUse : kExitDamaged;
    }
    int status = kExitClean;
    char* buffer = bt3GetBuff(handle, kDumpBufferSize);
    if (buffer == nullptr) {
        err << "tunfix: " << bt3ErrText() << '\n';
        status = kExitDamaged;
    } else if (bt3Select(handle, index) != 0) {
        err << "tunfix: the catalog has no index " << index << '\n';
        status = kExitUsage;
    } else {
        int length = bt3Start(handle, buffer);
        while (length > 0 && bt3Status(handle) != kBt3AtEnd) {
            const tunfix::DumpedRecord record{
                bt3GetCur(handle), bt3::GetInt32(reinterpret_cast<const uint8_t*>(buffer) - 4),
                std::string(buffer, static_cast<size_t>(length))};
            out << RecordJsonLine(record) << '\n';
            length = bt3Next(handle, buffer);
        }
        if (length < 0) {
            err << "tunfix: " << bt3ErrText() << '\n';
            status = kExitDamaged;
        }
    }
    if (buffer != nullptr) bt3FreeBuff(buffer);
    bt3Close(handle);
    return status;
}

}  // namespace

std::string TunfixUsage() {
    return "Usage: tunfix CATALOG\n"
           "       tunfix --repair CATALOG\n"
           "       tunfix --dump CATALOG [INDEX]\n"
           "Checks the files of a catalog (CATALOG.nx, .mp and .st) and lists every broken\n"
           "rule of their layout and every record that breaks its own. CATALOG may be given\n"
           "with or without its extension. A change a program left unfinished (CATALOG.jn) is\n"
           "taken back in what is checked and listed; the files stay as they are.\n"
           "\n"
           "  --repair   take back a change left unfinished, then clear the marks of an open\n"
           "             that did not close or, when rules are broken, copy the files to\n"
           "             CATALOG-YYYYMMDD-HHMMSS and rebuild them from the records they hold\n"
           "  --dump     print the records as JSON lines in the order of index INDEX\n"
           "             (0 disc key, 1 artist, 2 title, 3 purchase date; default 0)\n"
           "  --help     show this help and exit\n"
           "\n"
           "Exit status: 0 intact (or repaired, or listed), 1 damaged or failed, 2 wrong\n"
           "arguments, 3 the catalog is in use by a running program.\n";
}

int RunTunfix(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Request request = ParseArguments(arguments);
    if (!request.error.empty()) {
        err << "tunfix: " << request.error << "\n" << TunfixUsage();
        return kExitUsage;
    }
    switch (request.action) {
        case Action::kHelp: out << TunfixUsage(); return kExitClean;
        case Action::kDump: return Dump(request.baseName, request.index, out, err);
        case Action::kCheck:
        case Action::kRepair: break;
    }
    bt3::DiskFile lock;  // held until the work is done
    const bool repair = request.action == Action::kRepair;
    if (const int status = HoldCatalog(request.baseName, repair, lock, err)) return status;
    return request.action == Action::kRepair ? Repair(request.baseName, out, err)
                                             : Check(request.baseName, out);
}

}  // namespace tunedex::tunfix
