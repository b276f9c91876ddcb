/*
 * Shows a small window on top of the others while a long routine runs, with a message, a hidden
 * progress bar and a hidden Cancel button. JanelaEspera ties it to a scope: its constructor
 * creates and shows the window, its destructor deletes it, and frmAtualizando points to the latest
 * one meanwhile. The window repaints and notices clicks during the routine because changing the
 * message processes pending events. Cancelling just emits cancelamentoPedido; stopping the work is
 * up to whoever listens.
 */
#include "JanelaEspera.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TfrmAtualizando *frmAtualizando = nullptr;

namespace {
TfrmAtualizando::Layout g_layoutPadrao = TfrmAtualizando::Layout::Principal;
}

// Applies to the JanelaEspera objects created afterwards; a window already built keeps its own
// m_layout.
void TfrmAtualizando::defineLayoutPadrao(Layout l) { g_layoutPadrao = l; }
TfrmAtualizando::Layout TfrmAtualizando::layoutPadrao() { return g_layoutPadrao; }

TfrmAtualizando::TfrmAtualizando(QWidget *dono, Layout layout)
    : QDialog(dono), m_layout(layout)
{
    setObjectName(QStringLiteral("frmAtualizando"));
    setModal(false);
    // CustomizeWindowHint drops the default title bar and its buttons, so each layout adds just
    // what it names.
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint;
    if (layout == Layout::Instalador)
        flags |= Qt::WindowTitleHint; // single border, no border icons
    else
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);

    // Caption: the application's title; the setup tool sets none, so its file name.
    QString titulo = QApplication::applicationDisplayName();
    if (titulo.isEmpty())
        titulo = QFileInfo(QApplication::applicationFilePath()).completeBaseName();
    setWindowTitle(titulo);

    // The second rule finds the frame by its object name, so "painel" must stay the same here and
    // in setObjectName.
    setStyleSheet(QStringLiteral("TfrmAtualizando { background: silver; }"
                                 "#painel { background: white; border: %1px solid silver; }")
                      .arg(layout == Layout::Principal ? 2 : 0));

    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("painel"));
    externo->addWidget(painel);

    auto *linha = new QHBoxLayout(painel);
    auto *figura = new QLabel(painel);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    figura->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    linha->addWidget(figura);

    auto *coluna = new QVBoxLayout;
    linha->addLayout(coluna, 1);

    Label1 = new QLabel(QStringLiteral("Aguarde......."), painel);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    coluna->addWidget(Label1);

    ProgressBar1 = new QProgressBar(painel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(layout == Layout::Principal ? 450 : 282);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    coluna->addWidget(ProgressBar1);

    if (layout == Layout::Principal) {
        QFont maior = font();
        maior.setPointSizeF(maior.pointSizeF() * 1.2);
        // Walks the addresses of the members so that each new label is stored in its own field;
        // the Instalador layout does not create these two.
        for (QLabel **l : {&Label2, &Label3}) {
            *l = new QLabel(painel);
            (*l)->setObjectName(l == &Label2 ? QStringLiteral("Label2") : QStringLiteral("Label3"));
            (*l)->setFont(maior);
            (*l)->setFixedWidth(237);
            coluna->addWidget(*l);
        }
        setFixedSize(529, 119);
    } else {
        setFixedSize(381, 80);
    }
    coluna->addStretch();
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"), painel);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->hide();
    connect(BtCancelar, &QPushButton::clicked, this, &TfrmAtualizando::cancela);
    linha->addWidget(BtCancelar, 0, Qt::AlignBottom);

    // Needs the final size set above. On a 1920 by 1080 area, the 529 by 119 window goes from
    // centre (959, 539) minus (264, 59) to (695, 480).
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TfrmAtualizando::~TfrmAtualizando()
{
    // A newer window may have taken the global pointer, which must then stay.
    if (frmAtualizando == this)
        frmAtualizando = nullptr;
}

void TfrmAtualizando::AtualizaMensagem(const QString &mensagem)
{
    m_mensagem = mensagem;
    Label1->setText(mensagem);
    // repaint draws at once instead of waiting for a paint event.
    if (m_layout == Layout::Instalador)
        repaint();
    // Runs whatever is pending, clicks on Cancel included, so slots can run inside this call and
    // the caller must be ready for that.
    QCoreApplication::processEvents();
}

void TfrmAtualizando::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    QCoreApplication::processEvents();
}

// Qt ignores a change of modality on a visible window, hence the hide and show around it. The 100
// extra pixels make room for the button, 529 becoming 629, and are added on every call, so call it
// once per window.
void TfrmAtualizando::permiteCancelar()
{
    m_podeCancelar = true;
    const bool visivel = isVisible();
    if (visivel)
        hide();
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(width() + 100, height());
    BtCancelar->show();
    if (visivel)
        show();
    BtCancelar->setFocus();
}

// Button, Escape and closing all come here. The signal goes out once at most, and not at all
// before permiteCancelar.
void TfrmAtualizando::cancela()
{
    if (!m_podeCancelar || m_cancelado)
        return;
    m_cancelado = true;
    BtCancelar->setEnabled(false);
    emit cancelamentoPedido();
}

void TfrmAtualizando::keyPressEvent(QKeyEvent *e)
{
    // Escape cancels a task that can be cancelled; no other key ends or interrupts it.
    if (e->key() == Qt::Key_Escape)
        cancela();
    // QDialog's own handler is not called, since it would close the window on Escape; accepting
    // also keeps the key from the parent.
    e->accept();
}

void TfrmAtualizando::closeEvent(QCloseEvent *e)
{
    // Only the routine that runs the task ends the window; closing it asks to cancel.
    cancela();
    e->ignore();
}

JanelaEspera::JanelaEspera(QWidget *dono, const QString &mensagem, bool modal)
    : m_janela(new TfrmAtualizando(dono, TfrmAtualizando::layoutPadrao()))
{
    // Set before show, because modality takes effect when a window is shown.
    if (modal)
        m_janela->setWindowModality(Qt::ApplicationModal);
    // Set before show too: showEvent processes events, and code run there can already find the
    // window.
    frmAtualizando = m_janela;
    m_janela->show();
    if (!mensagem.isEmpty())
        m_janela->AtualizaMensagem(mensagem);
}

JanelaEspera::~JanelaEspera()
{
    // If another JanelaEspera was created meanwhile, the pointer is left to it. When an inner one
    // ends the pointer becomes null and does not return to the outer window.
    if (frmAtualizando == m_janela)
        frmAtualizando = nullptr;
    delete m_janela;
}
