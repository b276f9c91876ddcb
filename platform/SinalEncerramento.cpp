/*
 * Turns SIGTERM and SIGHUP into a Qt signal: the handler writes a byte to one end of a socket
 * pair, and a notifier on the other end has the event loop call le(), which emits pedido().
 */
#include "SinalEncerramento.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler only writes the signal's number into a socket the event loop watches.
int g_par[2] = {-1, -1};

extern "C" void aoSinal(int sinal)
{
    const unsigned char n = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t r = ::write(g_par[0], &n, 1);
}

} // namespace

SinalEncerramento *SinalEncerramento::instancia()
{
    static SinalEncerramento *s = new SinalEncerramento;
    return s;
}

SinalEncerramento::SinalEncerramento() : QObject(QCoreApplication::instance())
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0)
        return;
    for (int fd : g_par) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_aviso = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &SinalEncerramento::le);
    // Installed last, so that the handler finds the sockets and notifier ready.
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);
}

void SinalEncerramento::le()
{
    unsigned char n = 0;
    // The socket is non-blocking, so the loop ends when it is empty; two signals waiting give two
    // emissions.
    while (::read(g_par[1], &n, 1) == 1)
        emit pedido(int(n));
}
