/*
 * Makes US English the default QLocale, writing 1234.5 rather than 1,234.5.
 */
#include "Formatos.h"

#include <QLocale>

void AcertaPadraoData()
{
    QLocale l(QLocale::English, QLocale::UnitedStates);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(l);
}
