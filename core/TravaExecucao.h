#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One running copy of the program per user and school profile (the server, port and database
// the run works on). The first copy holds a lock file and listens on a local socket, both in
// the user's runtime folder; a second start of the same profile finds the lock, asks the
// first copy over the socket to come to the front, and ends.
class TravaExecucao : public QObject
{
    Q_OBJECT
public:
    explicit TravaExecucao(QObject *pai = nullptr);
    ~TravaExecucao() override;

    // The profile: server (without regard to case), port and database.
    static QString chave(const QString &servidor, const QString &porta, const QString &banco);
    // The user's folder of lock files and sockets.
    static QString pasta();

    // Takes the profile for this run: true when no other running copy of this user has it.
    // When one has, it is asked to come to the front and the result is false.
    bool toma(const QString &chave);
    // Lets the profile go (at the end of the run).
    void solta();
    bool tomada() const { return m_lock != nullptr; }

signals:
    // A second start of this profile asked this copy to come to the front.
    void trazerParaFrente();

private:
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_servidor = nullptr;
};
