#pragma once

#include "foundation/Status.h"
#include "platform/ui/Form.h"

#include <QWidget>

class QLabel;
class QTimer;

// The splash window's animated picture: the program's mark drawn frame by frame, played once.
class TAnimacaoAbertura : public QWidget {
    Q_OBJECT
public:
    explicit TAnimacaoAbertura(QWidget *parent = nullptr);

    // How many times Start plays the frames; the splash plays them once.
    void SetLoopCount(int vezes) { fVezes = vezes; }
    void Start();
    bool Playing() const;
    int Frame() const { return fQuadro; }

    static constexpr int Quadros = 40;
    // Milliseconds a frame stays (40); tests make it short.
    static void SetDuracaoQuadro(int milissegundos);

signals:
    // The last frame of the last loop has been shown.
    void Stopped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Avancar();

    QTimer *fTimer;
    int fQuadro = 0;
    int fVezes = 1;
    int fTocadas = 0;
};

// The splash window shown while the program starts: its animation plays once, and its label is
// the status line of the start-up steps.
class TfrmAbertura : public TForm, public TLabelStatus {
    Q_OBJECT
public:
    explicit TfrmAbertura(QWidget *parent = nullptr);

    void SetCaption(const QString &Texto) override;
    QString Caption() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void ACBrGIF1Stop();

    TAnimacaoAbertura *ACBrGIF1;
    QLabel *lblStatus;
};
