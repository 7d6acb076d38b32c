#include "platform/print/SerialLine.h"

#include "platform/values/Exception.h"

#include <algorithm>
#include <asm/termbits.h>
#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>

void ConfigureSerialLine(int fd, const PortParams &params)
{
    // termios2 with BOTHER takes the speed as a number, so 14400 and 56000 work where the
    // driver can make them.
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) < 0) throw Exception(QString::fromLocal8Bit(std::strerror(errno)));
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= sizes[std::clamp(params.dataBits, 5, 8) - 5] | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
    if (params.parity != 'N') t.c_cflag |= PARENB | (params.parity == 'O' ? PARODD : 0);
    if (params.stopBits == 2) t.c_cflag |= CSTOPB;
    if (params.handshake == PortParams::Handshake::RtsCts) t.c_cflag |= CRTSCTS;
    if (params.handshake == PortParams::Handshake::XonXoff) t.c_iflag |= IXON | IXOFF;
    t.c_ispeed = t.c_ospeed = speed_t(params.baud);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (ioctl(fd, TCSETS2, &t) < 0) throw Exception(QString::fromLocal8Bit(std::strerror(errno)));
    if (params.handshake == PortParams::Handshake::DtrDsr) {
        // The line has no DSR flow control of its own; raising DTR tells the printer we are ready.
        // Devices without modem lines (a pseudo-terminal) ignore it.
        int dtr = TIOCM_DTR;
        ioctl(fd, TIOCMBIS, &dtr);
    }
}
