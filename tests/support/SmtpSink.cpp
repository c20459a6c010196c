/*
 * Runs a small SMTP server on its own thread while the test's thread blocks in the sender.
 * Incoming bytes are cut into lines, each line goes through a per-connection state (command,
 * credentials or message data), and replies are recorded as they are sent. The constructor returns
 * only once the server has been told to listen, and the destructor takes the sockets down in their
 * own thread before ending it. What the connections record is shared with the test's thread under
 * one mutex.
 */
#include "support/SmtpSink.h"

#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace duvka::test {

class SmtpSink::Worker : public QObject {
 public:
  explicit Worker(Options options) : options_(std::move(options)) {}

  // Runs in the worker's thread, so the server and its sockets belong to that thread's event loop.
  // Port 0 lets the system pick a free port, which is read back afterwards.
  void Listen() {
    server_ = new QTcpServer(this);
    server_->listen(options_.address, 0);
    port = server_->serverPort();
    host = server_->serverAddress().toString();
    QObject::connect(server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) Serve(socket);
    });
  }

  quint16 port = 0;
  QString host;
  // Guards the four fields below. The port and host need no lock: they are written before the
  // constructor returns and not changed later.
  mutable QMutex mutex;
  QStringList conversation;
  QList<Message> messages;
  QByteArray authUser;
  QByteArray authPassword;

 private:
  struct Session {
    bool inData = false;
    bool awaitingAuth = false;
    bool tls = false;
    Message message;
    QByteArray pending;
  };

  void Serve(QTcpSocket* socket) {
    // The readyRead handler holds the session, so it lives as long as the socket's connection to
    // that handler.
    auto session = std::make_shared<Session>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, session] {
      // After the 220 to STARTTLS the client sends binary handshake bytes, which must not reach
      // the line splitter.
      if (session->tls) {
        Record("C: <TLS handshake>");
        socket->readAll();
        socket->disconnectFromHost();
        return;
      }
      session->pending += socket->readAll();
      qsizetype end;
      // A read may end mid-line or hold several lines: "NOOP\r\nQUI" handles NOOP and keeps "QUI"
      // for the next read.
      while ((end = session->pending.indexOf("\r\n")) >= 0) {
        const QByteArray line = session->pending.left(end);
        session->pending.remove(0, end + 2);
        Handle(socket, *session, line);
      }
    });
    Reply(socket, "220 sink ESMTP");
  }

  void Record(const QString& line) {
    QMutexLocker lock(&mutex);
    conversation << line;
  }

  void Reply(QTcpSocket* socket, const QByteArray& text) {
    for (const QByteArray& line : text.split('\n')) Record("S: " + QString::fromUtf8(line.trimmed()));
    socket->write(QByteArray(text).replace("\n", "\r\n") + "\r\n");
    socket->flush();
  }

  void TakeCredentials(QTcpSocket* socket, const QByteArray& response) {
    // The decoded response is identity, NUL, user, NUL, password: "\0ana\0pw" splits into "",
    // "ana" and "pw". Missing parts come out empty.
    const QList<QByteArray> parts = QByteArray::fromBase64(response).split('\0');
    const QByteArray user = parts.value(1), password = parts.value(2);
    {
      QMutexLocker lock(&mutex);
      authUser = user;
      authPassword = password;
    }
    // With no user configured, every login gets 535; the credentials offered are still kept above.
    const bool good = !options_.user.isEmpty() && user == options_.user && password == options_.password;
    Reply(socket, good ? "235 2.7.0 Authentication successful" : "535 5.7.8 Authentication credentials invalid");
  }

  void EndOfData(QTcpSocket* socket, Session& session) {
    session.inData = false;
    if (options_.refuse) {
      Reply(socket, "554 5.7.1 Message refused");
    } else {
      {
        // The lock ends before Reply, which takes the same non-recursive mutex through Record and
        // would otherwise deadlock.
        QMutexLocker lock(&mutex);
        messages << session.message;
      }
      Reply(socket, "250 2.0.0 Ok: queued");
    }
    session.message = Message{};
  }

  void Handle(QTcpSocket* socket, Session& session, const QByteArray& line) {
    // Tested before anything else, so a body line reading "QUIT" is not taken as a command, and
    // body lines stay out of the conversation.
    if (session.inData) {
      if (line == ".") return EndOfData(socket, session);
      // The client doubles a leading dot: "..x" is stored as ".x".
      session.message.data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
      return;
    }
    Record("C: " + QString::fromUtf8(line));
    if (session.awaitingAuth) {
      session.awaitingAuth = false;
      return TakeCredentials(socket, line);
    }
    const QByteArray verb = line.split(' ').value(0).toUpper();
    const QByteArray argument = line.mid(verb.size()).trimmed();
    if (verb == "EHLO")
      return Reply(socket, options_.offerStartTls ? "250-sink\n250-STARTTLS\n250-AUTH PLAIN\n250 8BITMIME"
                                                  : "250-sink\n250-AUTH PLAIN\n250 8BITMIME");
    if (verb == "STARTTLS" && options_.offerStartTls) {
      session.tls = true;
      return Reply(socket, "220 2.0.0 Ready to start TLS");
    }
    if (verb == "HELO" || verb == "NOOP" || verb == "RSET") return Reply(socket, "250 Ok");
    if (verb == "AUTH") {
      const QList<QByteArray> words = argument.split(' ');
      if (words.value(0).toUpper() != "PLAIN") return Reply(socket, "504 5.5.4 Unrecognized authentication type");
      if (words.size() > 1) return TakeCredentials(socket, words.value(1));
      session.awaitingAuth = true;
      return Reply(socket, "334 ");
    }
    if (verb == "MAIL") {
      session.message = Message{};
      // "MAIL FROM:<a@x>" stores "<a@x>", angle brackets included.
      session.message.from = argument.mid(argument.indexOf(':') + 1).trimmed();
      return Reply(socket, "250 2.1.0 Ok");
    }
    if (verb == "RCPT") {
      session.message.recipients << argument.mid(argument.indexOf(':') + 1).trimmed();
      return Reply(socket, "250 2.1.5 Ok");
    }
    if (verb == "DATA") {
      session.inData = true;
      return Reply(socket, "354 End data with <CR><LF>.<CR><LF>");
    }
    if (verb == "QUIT") {
      Reply(socket, "221 2.0.0 Bye");
      socket->disconnectFromHost();
      return;
    }
    Reply(socket, "502 5.5.2 Command not recognized");
  }

  Options options_;
  QTcpServer* server_ = nullptr;
};

SmtpSink::SmtpSink() : SmtpSink(Options{}) {}

SmtpSink::SmtpSink(Options options)
    : thread_(std::make_unique<QThread>()), worker_(std::make_unique<Worker>(std::move(options))) {
  worker_->moveToThread(thread_.get());
  thread_->start();
  // Blocking until Listen has run makes Port and Host valid as soon as the constructor returns.
  QMetaObject::invokeMethod(worker_.get(), [this] { worker_->Listen(); }, Qt::BlockingQueuedConnection);
}

SmtpSink::~SmtpSink() {
  // The server and its connections go in the thread that made them.
  QMetaObject::invokeMethod(
      worker_.get(),
      [this] {
        qDeleteAll(worker_->children());
        // With no thread of its own, the worker can be destroyed later from the thread that
        // destroys the sink. This has to be done from the worker's current thread, while its event
        // loop still runs.
        worker_->moveToThread(nullptr);
      },
      Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
}

quint16 SmtpSink::Port() const { return worker_->port; }

QString SmtpSink::Host() const { return worker_->host; }

QStringList SmtpSink::Conversation() const {
  QMutexLocker lock(&worker_->mutex);
  return worker_->conversation;
}

// Compares the start of each recorded client line, ignoring case, so "AUTH" matches "C: auth
// PLAIN".
bool SmtpSink::Heard(const QByteArray& verb) const {
  for (const QString& line : Conversation())
    if (line.startsWith("C: " + QString::fromLatin1(verb), Qt::CaseInsensitive)) return true;
  return false;
}

QByteArray SmtpSink::AuthUser() const {
  QMutexLocker lock(&worker_->mutex);
  return worker_->authUser;
}

QByteArray SmtpSink::AuthPassword() const {
  QMutexLocker lock(&worker_->mutex);
  return worker_->authPassword;
}

QList<SmtpSink::Message> SmtpSink::Messages() const {
  QMutexLocker lock(&worker_->mutex);
  return worker_->messages;
}

}  // namespace duvka::test
