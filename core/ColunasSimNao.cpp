/*
 * Supplies one shared list of student column names, so that code treating these answers alike does
 * not repeat them.
 */
#include "ColunasSimNao.h"

const QStringList &ColunasSimNaoAluno()
{
    // Built on the first call and then handed out by reference; it lives until the program ends,
    // so a caller may keep the reference.
    static const QStringList colunas{
        QStringLiteral("TransporteEscolar"), QStringLiteral("ParticipaPSl"), QStringLiteral("alimentoesp"),
        QStringLiteral("alalergia"),         QStringLiteral("aldiabete"),    QStringLiteral("alobeso"),
        QStringLiteral("alferro"),           QStringLiteral("alcolesterol"), QStringLiteral("alhipertensao"),
        QStringLiteral("alterapia"),         QStringLiteral("alfalci"),      QStringLiteral("algluten"),
        QStringLiteral("aldesnutri"),        QStringLiteral("alfenil"),      QStringLiteral("allactose"),
        QStringLiteral("alfibrose"),         QStringLiteral("especial"),     QStringLiteral("teccelular"),
        QStringLiteral("teccomputador"),     QStringLiteral("alespecial")};
    return colunas;
}
