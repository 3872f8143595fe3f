#include "recording/qt/database_fetch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QUrl>

#include "platform/musicbrainz/http_get.h"
#include "platform/musicbrainz/musicbrainz_lookup.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

// An entry holds 13 bytes and 9 a track for each pressing; none comes near this.
constexpr qint64 kLargestEntryBytes = 1 << 20;
constexpr int kMostRedirects = 5;
constexpr int kTimedOutText = 796;      // "timed out"
constexpr int kTooLargeText = 797;      // "the answer was too large"
constexpr int kRedirectLoopText = 798;  // "sent on without end"

}  // namespace

DatabaseFetch NetworkDatabaseFetch(std::string contact) {
    return [contact = std::move(contact)](const std::string& url) {
        QNetworkRequest request(QUrl(QString::fromStdString(url)));
        request.setHeader(QNetworkRequest::UserAgentHeader,
                          QString::fromStdString(MusicBrainzUserAgent(contact)));
        request.setRawHeader("Accept", "application/octet-stream");
        request.setMaximumRedirectsAllowed(kMostRedirects);
        // The wait is short but modal: the cursor says so where there is a screen.
        const bool withCursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (withCursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        const HttpAnswer got = HttpGet(request, kLookupTimeoutMs, kLargestEntryBytes);
        if (withCursor) QGuiApplication::restoreOverrideCursor();
        if (got.timedOut) return DatabaseAnswer{false, 0, {}, LoadString(kTimedOutText)};
        if (got.tooLarge) return DatabaseAnswer{false, 0, {}, LoadString(kTooLargeText)};
        if (got.redirectLoop) return DatabaseAnswer{false, 0, {}, LoadString(kRedirectLoopText)};
        if (got.status == 0) return DatabaseAnswer{false, 0, {}, got.error.toStdString()};
        return DatabaseAnswer{true, got.status, got.body.toStdString(), {}};
    };
}

}  // namespace tunedex
