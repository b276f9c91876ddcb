/*
 * Turns stored letters, numbers and document fields into the text that the student lists print.
 * The functions keep no state between calls. The two status functions share one table lookup,
 * while the others join the filled parts of their arguments or choose between them.
 */
#include "TextosListas.h"

#include <QVariant>

namespace TextosListas {

namespace {

// Scans the n rows of the table in order and compares the letter exactly, so "a" does not match
// "A". The count passed in must equal the number of rows: a larger one reads past the table, a
// smaller one hides its last letters.
QString texto(const char *const (*tabela)[2], int n, const QString &letra)
{
    for (int i = 0; i < n; ++i)
        if (letra == QLatin1String(tabela[i][0]))
            return QString::fromUtf8(tabela[i][1]);
    return {};
}

} // namespace

QString situacaoTurma(const QString &letra)
{
    static const char *const tabela[][2] = {{"A", "Cursando"},   {"T", "Transferido"}, {"S", "Suspenso"},
                                            {"E", "Desistente"}, {"D", "Desligado"},   {"C", "Concluínte"}};
    return texto(tabela, 6, letra);
}

QString situacaoRelacao(const QString &letra)
{
    static const char *const tabela[][2] = {{"A", "Ativo"},    {"T", "Transferido"}, {"C", "Concluinte"},
                                            {"S", "Suspenso"}, {"E", "Desistente"},  {"D", "Desligado"}};
    return texto(tabela, 6, letra);
}

QString semAlunosNaTurma() { return QStringLiteral("Não existe Alunos Cadastrados para serem exibidos por essa Turma."); }

QString situacaoTransporte(const QVariant &situacao)
{
    // The null test has to come first, because toInt gives 0 for a null value and a trip without a
    // recorded status would then print "N/R".
    return !situacao.isNull() && situacao.toInt() == 0 ? QStringLiteral("N/R") : QString();
}

QString linhaDocumentos(const QString &certidao, const QString &rg, const QString &cpf)
{
    // Trimming serves only to decide whether a part is filled; the value is printed as stored. The
    // later parts carry their own separator, so RG 12 and CPF 34 without a certificate give " -
    // RG: 12 - CPF: 34".
    QString s;
    if (!certidao.trimmed().isEmpty())
        s += QStringLiteral("C.Nasc.: ") + certidao;
    if (!rg.trimmed().isEmpty())
        s += QStringLiteral(" - RG: ") + rg;
    if (!cpf.trimmed().isEmpty())
        s += QStringLiteral(" - CPF: ") + cpf;
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString documentoMatricula(const QString &rg, const QString &expedidor, const QDate &dataExpedicao,
                           const QString &certidao, const QString &livro, const QString &folha)
{
    // A filled RG wins even when the certificate's book is filled too. An invalid date leaves its
    // place blank: RG 123 issued by SSP gives "RG 123 Exp. SSP Dt ".
    if (!rg.trimmed().isEmpty())
        return QStringLiteral("RG ") + rg + QStringLiteral(" Exp. ") + expedidor + QStringLiteral(" Dt ")
               + (dataExpedicao.isValid() ? dataExpedicao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    if (!livro.trimmed().isEmpty())
        return certidao + QStringLiteral(" Livro ") + livro + QStringLiteral(" Fl.") + folha;
    return certidao;
}

QString telefones(const QString &telefone, const QString &trabalhoPai, const QString &trabalhoMae,
                  const QString &responsavel)
{
    QString s;
    if (!telefone.trimmed().isEmpty())
        s += QStringLiteral("Telefone: ") + telefone;
    if (!trabalhoPai.trimmed().isEmpty())
        s += QStringLiteral("  Tel. Trabalho (Pai): ") + trabalhoPai;
    if (!trabalhoMae.trimmed().isEmpty())
        s += QStringLiteral("  Tel. Trabalho (Mãe): ") + trabalhoMae;
    if (!responsavel.trimmed().isEmpty())
        s += QStringLiteral("  Tel. Responsável: ") + responsavel;
    return s;
}

double indiceMassa(const QVariant &peso, const QVariant &altura)
{
    if (peso.isNull() || altura.isNull() || !peso.isValid() || !altura.isValid())
        return 0;
    const double a = altura.toDouble();
    // The test on the height avoids a division by zero. A weight of 45 and a height of 1.5 give 45
    // / 2.25 = 20.
    return a > 0 ? peso.toDouble() / (a * a) : 0;
}

} // namespace TextosListas
