#pragma once

// Download requests: one transfer through the connection library. A request builds its URL,
// output file and parameters from the [Online] settings, carries the CRequestUrl handed to
// RequestUrl and records what the library reports, so that the waiting loop can show
// progress and decide the outcome.
//
// A request lives for one attempt: created, submitted, polled until it is no longer active,
// read, destroyed. A retry creates a new one. Everything runs on the user-interface thread.

#include "online/ConnectionLibrary.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qm {

class ProfileFile;

/// What a request is built from.
struct DownloadContext {
    const ProfileFile* settings = nullptr;
    QString downloadDir;                             ///< the download folder
    QString dialerDll;                               ///< CTrueIp::GetDialerDll
    const ConnectionLibrary* library = nullptr;      ///< null when online use is not available
    std::function<void(const QString&)> showMessage; ///< shows one message box
};

class CDownloadToken {
public:
    virtual ~CDownloadToken() = default;
    CDownloadToken(const CDownloadToken&) = delete;
    CDownloadToken& operator=(const CDownloadToken&) = delete;

    /// The request to hand to ConnectionLibrary::RequestUrl; its callback records here.
    CRequestUrl* request() { return &request_; }

    /// Set by the caller right after the library accepted the request.
    void SetActive(bool active) { m_Active = active; }
    bool IsActive() const { return m_Active; }
    bool IsStarted() const { return m_Started; }
    bool IsEnded() const { return m_Ended; }
    bool IsCancelled() const { return m_Cancelled; }
    bool IsFailed() const { return m_Failed; }
    long GetMajorCode() const { return m_MajorCode; }
    long GetMinorCode() const { return m_MinorCode; }
    const QString& GetMajorText() const { return m_MajorText; }
    const QString& GetMinorText() const { return m_MinorText; }
    long GetTotalBytes() const { return m_TotalBytes; }
    long GetBytesReceived() const { return m_BytesReceived; }

    /// Percentage received: 0 before the transfer began or without a known, non-zero total;
    /// at least 1 once something arrived; at most 99 until the whole total arrived.
    int GetPercent() const;

    /// Records one report of the library on this request.
    void OnRequestStatus(const RequestNotification& notification);

protected:
    CDownloadToken() = default;

    /// Builds the request; false after showing why (the request is then abandoned).
    bool build(const DownloadContext& context);

    virtual std::optional<QString> GetUrl(const DownloadContext& context) const = 0;
    virtual std::optional<QString> GetOutputPath(const DownloadContext& context) const = 0;
    /// False after its message; `parameters` stays empty when the request has none.
    virtual bool GetParameters(const DownloadContext& context,
                               std::optional<QMap<QString, QString>>& parameters) const;

    /// [Online] "Site" followed directly by the [Online] path `pathKey`; nothing after the
    /// message of the first of the two that is empty.
    static std::optional<QString> SiteUrl(const DownloadContext& context, QStringView pathKey,
                                          QStringView pathDefault, const QString& pathMissingText);

private:
    CRequestUrl request_;
    bool m_Active = false;
    bool m_Started = false;
    bool m_Ended = false;
    bool m_Cancelled = false;
    bool m_Failed = false;
    long m_MajorCode = -1;
    long m_MinorCode = -1;
    QString m_MajorText;
    QString m_MinorText;
    long m_TotalBytes = -1;
    long m_BytesReceived = 0;
};

/// Fetches the update list into "online.tmp" of the download folder.
class CIdentifyToken : public CDownloadToken {
public:
    /// Null after a message when the settings or the dialer do not allow the request.
    static std::unique_ptr<CIdentifyToken> Create(const DownloadContext& context);

protected:
    std::optional<QString> GetUrl(const DownloadContext& context) const override;
    std::optional<QString> GetOutputPath(const DownloadContext& context) const override;
    bool GetParameters(const DownloadContext& context,
                       std::optional<QMap<QString, QString>>& parameters) const override;

private:
    CIdentifyToken() = default;
};

/// Fetches one named object into the download folder, under its name with
/// kPartialDownloadSuffix added: the caller gives it its own name once it is checked.
class CGetObjectToken : public CDownloadToken {
public:
    /// Null after a message when the settings do not allow the request or the name is not a
    /// bare file name (see IsBareFileName): no request is made for such a name.
    static std::unique_ptr<CGetObjectToken> Create(const DownloadContext& context,
                                                   const QString& objectName);

protected:
    std::optional<QString> GetUrl(const DownloadContext& context) const override;
    std::optional<QString> GetOutputPath(const DownloadContext& context) const override;

private:
    explicit CGetObjectToken(QString objectName)
        : m_ObjectName(std::move(objectName))
    {
    }

    QString m_ObjectName;
};

} // namespace qm
