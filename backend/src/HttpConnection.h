#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QSslSocket;

namespace kelvatra::backend {

// One kept-alive HTTP/1.1 connection: reads requests one after another (pipelined ones wait their
// turn), asks the handler for a plan and carries it out, streaming file bodies with back-pressure.
class HttpConnection : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpConnection)

public:
    using Handler = std::function<ResponsePlan(const HttpRequest&)>;

    HttpConnection(QSslSocket* socket, Handler handler, QObject* parent);
    ~HttpConnection() override;

private:
    enum class Parse { Incomplete, Ready, Failed };

    void onReadyRead();
    void processBuffer();
    Parse parseNext(HttpRequest& request);
    void failAndClose(int status);
    void send(const HttpResponse& response, bool head);
    void writeMore();
    void finishResponse();

    QSslSocket* m_socket = nullptr;
    Handler m_handler;
    QByteArray m_buffer;
    bool m_busy = false;
    bool m_stalled = false;
    bool m_keepAlive = true;
    bool m_closeWhenDone = false;
    bool m_lingering = false; // after refusing a broken request: read and drop, then close
    int m_failStatus = 400;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileRemaining = 0;
    QTimer m_idleTimer;
};

} // namespace kelvatra::backend
