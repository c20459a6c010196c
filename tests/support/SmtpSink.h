#pragma once
// A mail server for tests: listens on 127.0.0.1 (or the address given) in a
// thread of its own (the
// sender blocks the test's thread), speaks enough ESMTP for one client at a
// time, records the conversation and the messages it takes, and can refuse.
//
//   test::SmtpSink sink({.user = "ana@x", .password = "segredo"});
//   mail::Enviar(..., "127.0.0.1", sink.Port(), ...);
//   sink.Messages().front().data   // the message as it arrived
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QStringList>
#include <memory>

class QThread;

namespace duvka::test {

class SmtpSink {
 public:
  struct Options {
    // Credentials that AUTH PLAIN accepts (always offered); others get 535.
    QByteArray user;
    QByteArray password;
    // Answer the end of the message data with 554 instead of taking it.
    bool refuse = false;
    // Where it listens.
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    // Offer STARTTLS; a client that takes it is answered 220 and then
    // disconnected (the sink speaks no TLS).
    bool offerStartTls = false;
  };
  struct Message {
    QByteArray from;
    QList<QByteArray> recipients;
    QByteArray data;  // dot-unstuffed, lines ending in CR LF
  };

  SmtpSink();
  explicit SmtpSink(Options options);
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  quint16 Port() const;
  // The address it listens on, as text ("127.0.0.1").
  QString Host() const;
  // Every line, "C: " from the client and "S: " from the sink, in order.
  QStringList Conversation() const;
  // Whether the client sent a command with this verb (e.g. "AUTH").
  bool Heard(const QByteArray& verb) const;
  // The user and password of the last AUTH PLAIN, as decoded.
  QByteArray AuthUser() const;
  QByteArray AuthPassword() const;
  QList<Message> Messages() const;

  class Worker;

 private:
  std::unique_ptr<QThread> thread_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace duvka::test
