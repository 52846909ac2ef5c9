#pragma once

// A connection of the Firebird layer (FbClient.cpp) and the parameters it is made with.

#include <QString>

#include <memory>

namespace sicom::fb {

// Character set the connection speaks. The suite's programs read and write Windows-1252
// bytes, also in columns declared without a character set (NONE), so that is the default;
// UTF8 serves only databases whose texts need more than Windows-1252 holds.
enum class ConnectionCharset { Win1252, Utf8 };

struct ConnectParams
{
    QString database; // local path (embedded) or "host:path" / "host/port:path"
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString clientLibrary; // configured name, see ClientLibraryFileName (FbClient.h)
    QString role;
    ConnectionCharset charset = ConnectionCharset::Win1252;
};

// Whether a database name reaches a server over the network ("host:path", "host/port:path")
// rather than a local file.
bool IsRemoteDatabase(const QString& database);

struct AttachmentHandle;

class Connection
{
public:
    Connection();
    ~Connection(); // detaches (rolling back what is still open)
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Attaches to an existing database: dialect 3, lc_ctype from params.charset (WIN1252).
    void Open(const ConnectParams& params);
    // Creates a new database file (charset WIN1252, page size 16384) and stays attached to it.
    void Create(const ConnectParams& params);
    // Detaches; a lost attachment is dropped without error, and so is one whose server does not
    // answer within CloseDeadlineMilliseconds (the server rolls back what it leaves).
    void Close();
    void Drop(); // drops the attached database (tests)
    bool Connected() const;
    const ConnectParams& Params() const { return m_params; }

    // After a lost-connection error the handle is dead: forget it without talking to the server.
    void Abandon();

    // Internals for Transaction and Statement.
    const std::shared_ptr<AttachmentHandle>& Handle() const { return m_handle; }

    // How long a detach may wait for the server before the attachment is abandoned.
    static constexpr int CloseDeadlineMilliseconds = 1000;

private:
    void Attach(const ConnectParams& params, bool create);
    static std::shared_ptr<AttachmentHandle> AttachHandle(const ConnectParams& params, bool create);

    ConnectParams m_params;
    std::shared_ptr<AttachmentHandle> m_handle;
};

} // namespace sicom::fb
