#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// The longest time this thread's event loop went without turning while the object lives: a window
// that waits on something (a statement, the network) shows as a gap that long.
class TMaiorBloqueio {
public:
    TMaiorBloqueio()
    {
        fRelogio.start();
        fBatida.setInterval(5);
        QObject::connect(&fBatida, &QTimer::timeout, &fBatida, [this] {
            const qint64 agora = fRelogio.elapsed();
            fMaior = std::max(fMaior, agora - fUltima);
            fUltima = agora;
        });
        fBatida.start();
    }
    // In milliseconds, the gap still open included.
    qint64 Ms() const { return std::max(fMaior, fRelogio.elapsed() - fUltima); }

private:
    QElapsedTimer fRelogio;
    QTimer fBatida;
    qint64 fUltima = 0;
    qint64 fMaior = 0;
};
