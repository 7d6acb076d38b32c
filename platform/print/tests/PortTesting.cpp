/*
 * Gives tests two endpoints that collect what a port writes: a pseudo-terminal read on the
 * caller's thread and a loopback TCP socket read on a background thread. The TCP thread alone
 * appends to fData, and Received joins it before reading, so no lock is needed.
 */
#include "PortTesting.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    // O_NOCTTY keeps the new terminal from becoming the test process's controlling terminal.
    fMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (fMaster < 0 || grantpt(fMaster) != 0 || unlockpt(fMaster) != 0) throw std::runtime_error("posix_openpt");
    fPath = QString::fromLocal8Bit(ptsname(fMaster));
}

PseudoTerminal::~PseudoTerminal() { close(fMaster); }

QByteArray PseudoTerminal::Read(int quietMs)
{
    QByteArray data;
    pollfd p{fMaster, POLLIN, 0};
    // The quiet time starts again after each piece, so a slow writer is followed as long as its
    // pauses stay below quietMs.
    while (poll(&p, 1, quietMs) > 0 && (p.revents & POLLIN)) {
        char buffer[4096];
        const ssize_t n = read(fMaster, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, n);
    }
    return data;
}

TcpListener::TcpListener()
{
    fSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays 0 from the initialiser, so the system picks a free one and getsockname reads
    // it back.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(fSocket, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fSocket, 1) != 0 ||
        getsockname(fSocket, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        throw std::runtime_error("listener");
    fPort = ntohs(a.sin_port);
    fThread = std::thread([this] {
        // One deadline covers both the accept and the reads: a peer that connects after 2 seconds
        // has 3 left to send and close.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const auto restante = [&] {
            return int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  limite - std::chrono::steady_clock::now()).count()));
        };
        pollfd p{fSocket, POLLIN, 0};
        if (poll(&p, 1, restante()) <= 0) return;
        const int c = accept(fSocket, nullptr, nullptr);
        if (c < 0) return;
        pollfd q{c, POLLIN, 0};
        while (poll(&q, 1, restante()) > 0) {
            char buffer[4096];
            const ssize_t n = read(c, buffer, sizeof buffer);
            if (n <= 0) break;
            fData.append(buffer, n);
        }
        close(c);
    });
}

TcpListener::~TcpListener()
{
    if (fThread.joinable()) fThread.join();
    close(fSocket);
}

QByteArray TcpListener::Received()
{
    // After the first call the thread is no longer joinable, so later calls return the same bytes
    // at once.
    if (fThread.joinable()) fThread.join();
    return fData;
}
