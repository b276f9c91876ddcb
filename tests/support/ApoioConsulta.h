#pragma once
// Answering the search dialog in a test: the button that opens it is pressed and the dialog, once
// it shows, answers the row whose code is given, or closes with "Fechar".
#include "Consulta.h"
#include "ConsultaPaginada.h"

#include <QAbstractButton>
#include <QStringList>
#include <QTableView>
#include <QTimer>

namespace ApoioConsulta {

// Presses the button and answers `resposta` (empty, or a code not listed: "Fechar"); the codes
// the dialog listed, in its order. A button that opens no dialog leaves nothing pending.
inline QStringList responde(QAbstractButton *botao, const QString &resposta)
{
    QStringList listados;
    QTimer espera;   // goes with this call
    espera.setSingleShot(true);
    QObject::connect(&espera, &QTimer::timeout, [&listados, resposta] {
        if (!F_Consulta)
            return;
        ConsultaPaginada *m = F_Consulta->qConsulta;
        while (m->canFetchMore())
            m->fetchMore();
        int escolhida = -1;
        for (int i = 0; i < m->rowCount(); ++i) {
            listados << m->index(i, 0).data().toString();
            if (listados.last() == resposta)
                escolhida = i;
        }
        if (escolhida < 0) {
            F_Consulta->BitBtn1Click();
            return;
        }
        F_Consulta->Grade1->setCurrentIndex(m->index(escolhida, 0));
        F_Consulta->Grade1DblClick();
    });
    espera.start(0);
    botao->click();
    return listados;
}

} // namespace ApoioConsulta
