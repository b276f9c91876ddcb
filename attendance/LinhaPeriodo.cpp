/*
 * Makes a captioned pair of date edits for a window, then checks that both are filled and words
 * them as the caption of a print.
 */
#include "LinhaPeriodo.h"

#include "EditData.h"
#include "Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>

LinhaPeriodo::LinhaPeriodo(QWidget *pai, const QString &nomeDe, const QString &nomeAte)
{
    // Created without a parent: the window has to add it to a layout of its own, which then takes
    // it over.
    layout = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Período"), pai);
    de = new TXDBDateEdit(pai);
    de->setObjectName(nomeDe);
    rotulo->setBuddy(de);
    auto *a = new QLabel(QStringLiteral("a"), pai);
    ate = new TXDBDateEdit(pai);
    ate->setObjectName(nomeAte);
    a->setBuddy(ate);
    layout->addWidget(rotulo);
    layout->addWidget(de);
    layout->addWidget(a);
    layout->addWidget(ate);
    layout->addStretch(1);
}

bool LinhaPeriodo::informado(QWidget *pai) const
{
    if (de->Data().isValid() && ate->Data().isValid())
        return true;
    Mensagens::avisa(QStringLiteral("Informe a período correto!"), pai);
    return false;
}

QString LinhaPeriodo::texto(const QString &ligacao) const
{
    // `ligacao` brings its own spaces, as " a " does; none are added around it.
    return QStringLiteral("Período de ") + de->TextoExibido(de->Data()) + ligacao + ate->TextoExibido(ate->Data());
}
