#pragma once
// Stopping a long run in a test as the user does: Escape in the wait window once its progress
// bar has moved a given number of times (the run has reported that many of its units).
#include "JanelaEspera.h"

#include <QObject>
#include <QProgressBar>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

namespace ApoioEspera {

// Armed before the run starts, with a context object that outlives it; 'pressionado' (when
// given) becomes true once Escape was pressed.
inline void escapeApos(QObject *contexto, int movimentos, bool *pressionado = nullptr)
{
    // the first time the run lets window messages through, its wait window is up
    QTimer::singleShot(0, contexto, [movimentos, pressionado] {
        TfrmAtualizando *janela = frmAtualizando;
        if (!janela)
            return;
        auto vistos = std::make_shared<int>(0);
        QObject::connect(janela->ProgressBar1, &QProgressBar::valueChanged, janela,
                         [janela, vistos, movimentos, pressionado](int) {
                             if (++*vistos != movimentos)
                                 return;
                             QTest::keyClick(janela, Qt::Key_Escape);
                             if (pressionado)
                                 *pressionado = true;
                         });
    });
}

} // namespace ApoioEspera
