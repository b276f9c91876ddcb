/*
 * Draws random access codes and stores one for each student lacking it: semValidacao lists the
 * students, NovoCodigoValidacao makes the codes and gravaValidacoes writes them.
 */
#include "CodigoValidacao.h"

#include "DadosAlunos.h"

#include <QRandomGenerator>

QString NovoCodigoValidacao()
{
    static const QString alfabeto = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString codigo;
    // The alphabet has 32 characters, so the index runs from 0 to 31 and 32^8 (2^40) codes are
    // possible.
    for (int i = 0; i < 8; ++i)
        codigo += alfabeto.at(int(QRandomGenerator::system()->bounded(quint32(alfabeto.size()))));
    return codigo;
}

bool PreencheValidacoes(const QSqlDatabase &db, QString *erro)
{
    const std::optional<QStringList> alunos = DadosAlunos::semValidacao(db, erro);
    if (!alunos)
        return false;
    QHash<QString, QString> codigos;
    for (const QString &a : *alunos)
        codigos.insert(a, NovoCodigoValidacao());
    return DadosAlunos::gravaValidacoes(db, codigos, erro);
}
