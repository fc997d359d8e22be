#pragma once

#include <QList>
#include <QString>

#include <utility>

// Where a database lives: a .had file, or a PostgreSQL server given by a
// libpq URL ("postgresql://user:password@host:port/dbname?sslmode=require").
// The URL's query parameters host, port, dbname, user and password stand in
// for the parts of the same name; every other parameter (sslmode,
// connect_timeout, application_name, ...) is passed to libpq as it is.
class DatabaseLocation
{
public:
    // How long a server may take to answer a connection, unless the URL
    // says otherwise.
    static constexpr int DefaultConnectTimeoutSeconds = 10;

    // A text starting with "postgresql://" or "postgres://" names a server;
    // anything else a file. Throws AppError for a server URL that cannot be
    // read.
    static DatabaseLocation parse(const QString &text);
    static bool looksLikeServer(const QString &text);
    // The text that tells one database from another, fit to be kept: a
    // file's absolute path, or a server's URL without its password.
    static QString identity(const QString &text);
    // The URL of a server database from its parts: a host name or address,
    // or the folder of a Unix socket ("/run/postgresql"); port 0 or an empty
    // user leave libpq's defaults. Never holds a password.
    static QString serverUrl(const QString &host, int port, const QString &database, const QString &user);

    bool isServer() const { return m_server; }
    // The file's path (files only).
    const QString &filePath() const { return m_text; }
    // The location as the user may read it: a file's path, or the URL
    // without its password.
    QString displayText() const;

    const QString &host() const { return m_host; }
    int port() const { return m_port; } // -1: libpq's default
    const QString &database() const { return m_database; }
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; }
    // The remaining libpq parameters as "key='value'" words, separated by
    // ";" (the form the driver takes).
    QString connectOptions() const;

private:
    bool m_server = false;
    QString m_text;
    QString m_host;
    int m_port = -1;
    QString m_database;
    QString m_user;
    QString m_password;
    QList<std::pair<QString, QString>> m_options;
};
