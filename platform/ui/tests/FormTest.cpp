/*
 * Takes forms through modal results, refused closes, key preview and life as children of an MDI
 * parent. TfrmTeste records what the form is asked and lets a test choose the answer. Modal tests
 * hand their actions to WhenModal before they call ShowModal, which does not return until the form
 * ends. The MDI tests deliver deferred deletes before they expect a child to be gone from the
 * list.
 */
#include "platform/ui/Form.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/WhenModal.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Q_OBJECT in a .cpp file needs the moc include at the end of the file, or the class does not
// link.
class TfrmTeste : public TForm {
    Q_OBJECT
public:
    TfrmTeste()
    {
        auto *ok = new QPushButton(QStringLiteral("Ok"), this);
        ok->setObjectName(QStringLiteral("BtnOk"));
        connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    }
    bool fPodeFechar = true;
    int fPerguntas = 0;
    int *fPerguntasFora = nullptr;  // outlives the form
    QList<int> fTeclas;

protected:
    bool CloseQuery() override
    {
        ++fPerguntas;
        if (fPerguntasFora)
            ++*fPerguntasFora;
        return fPodeFechar;
    }
    bool FormKeyDown(QKeyEvent *event) override
    {
        fTeclas << event->key();
        // F2 and A get different answers, so the key preview test covers both.
        return event->key() == Qt::Key_F2;
    }
};
}

TEST(Form, ShowModalReturnsTheResultOfTheButtonThatEndsIt)
{
    TfrmTeste form;
    EXPECT_EQ(form.ClassName(), QStringLiteral("TfrmTeste"));
    WhenModal([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, ClosingTheFrameGivesCancelUnlessTheFormRefuses)
{
    TfrmTeste form;
    form.fPodeFechar = false;
    // The first close is refused and must leave the modal loop running; the second ends it with
    // mrCancel.
    WhenModal([&form](QWidget *modal) {
        modal->close();  // refused: the form stays up
        EXPECT_TRUE(modal->isVisible());
        form.fPodeFechar = true;
        modal->close();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(Form, KeyPreviewSeesKeysOnceBeforeTheControls)
{
    TfrmTeste form;
    form.SetKeyPreview(true);
    form.show();
    auto *ok = form.findChild<QPushButton *>(QStringLiteral("BtnOk"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_F2);
    QTest::keyClick(ok, Qt::Key_A);
    // QPushButton ignores A, so Qt offers the event to the parent form next; a second preview
    // there would list A twice.
    EXPECT_EQ(form.fTeclas, (QList<int>{Qt::Key_F2, Qt::Key_A}));
}

TEST(MdiParentForm, ChildrenInCreationOrderAndClosingTakesTheSubWindowAway)
{
    TMdiParentForm main;
    main.show();
    auto *a = new TfrmTeste;
    auto *b = new TfrmTeste;
    main.AddMDIChild(a);
    main.AddMDIChild(b);
    EXPECT_EQ(main.MDIChildren(), (QList<TForm *>{a, b}));
    // QMdiArea keeps its subwindows as children of its viewport, hence the two steps up.
    EXPECT_EQ(a->SubWindow()->parentWidget()->parentWidget(), main.MdiArea());

    // The counter lives in the test because `a` is gone by the time it is read.
    int perguntasA = 0;
    a->fPerguntasFora = &perguntasA;
    a->close();
    QTest::qWait(10);
    // Carries out pending deleteLater calls; `a` must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.MDIChildren(), (QList<TForm *>{b}));
    EXPECT_EQ(perguntasA, 1);

    // The frame asks the form once; a refusal keeps both.
    b->fPodeFechar = false;
    b->SubWindow()->close();
    QTest::qWait(0);
    EXPECT_EQ(b->fPerguntas, 1);
    EXPECT_EQ(main.MDIChildren(), (QList<TForm *>{b}));
    int perguntas = 0;
    b->fPerguntasFora = &perguntas;
    b->fPodeFechar = true;
    b->SubWindow()->close();
    QTest::qWait(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(main.MDIChildren().isEmpty());

    auto *c = new TfrmTeste;
    main.AddMDIChild(c);
    // No close and no wait come first here: delivering the deferred delete is enough to empty the
    // list.
    c->Release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.MDIChildren().isEmpty());
}

TEST(MdiParentForm, ClosingAChildBringsBackTheOneActiveBeforeIt)
{
    TMdiParentForm main;
    main.show();
    main.activateWindow();
    // QMdiArea has no active subwindow while another window is active, so the main window must be
    // active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto *lista = new TfrmTeste;
    auto *pedido = new TfrmTeste;
    auto *item = new TfrmTeste;
    main.AddMDIChild(lista);
    main.AddMDIChild(pedido);
    main.AddMDIChild(item);  // opened from the second
    item->close();
    QTest::qWait(10);
    // With three children the previous one is not the first, so a fallback to `lista` would be
    // caught.
    EXPECT_EQ(main.MdiArea()->activeSubWindow(), pedido->SubWindow());
}

#include "FormTest.moc"
