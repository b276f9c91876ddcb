/*
 * Builds a fixed-size splash window, a picture stretched above a 0 to 100 progress bar, whose bar
 * the caller moves through posicao() while its own work keeps the event loop from running.
 */
#include "Inicio.h"

#include "Pasta.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TF_Inicio *F_Inicio = nullptr;

TF_Inicio::TF_Inicio(QWidget *pai) : QWidget(pai, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Inicio"));
    setWindowTitle(QStringLiteral("Iniciando ....."));
    setFixedSize(504, 425);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setScaledContents(true);
    const QPixmap p(Pasta::noPrograma(QStringLiteral("imagens/inicio.png")));
    if (!p.isNull())
        figura->setPixmap(p);
    figura->setAlignment(Qt::AlignCenter);
    l->addWidget(figura, 1);
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("ProgressBar1"));
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);
    l->addWidget(m_progresso);
    // Subtracting the window's own centre turns the screen's centre into a top-left corner: on a
    // free area of 1920x1040 at the origin, (959, 519) - (251, 212) gives (708, 307).
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TF_Inicio::posicao(int valor)
{
    m_progresso->setValue(valor);
    repaint();
    // Pending paint and window events are handled here, while clicks and keys stay queued, so the
    // user cannot trigger anything halfway through the caller's work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TF_Inicio::posicaoAtual() const { return m_progresso->value(); }
