/*
 * Reads the students who have council rows in one year and turns them into a single justified
 * paragraph inside a rich-text document. The data passes from CarregaAlunosConselho to
 * ListaAlunos, which sorts, groups and formats through CapitalizaNome and SeriePorExtenso, then to
 * TextoUnico and last to Documento. The functions share no state, but they share one convention:
 * each piece of text carries its own trailing blank, because TextoUnico removes line breaks
 * without putting a space in their place.
 */
#include "TextoAtaConselho.h"

#include "Comando.h"
#include "OrdemNomes.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace AtaConselho {

// Name and class come from scalar subqueries limited to one row, so a student can be neither
// dropped nor repeated by them. The left join keeps an enrolment whose class is not registered:
// the first enrolment by code still decides, and the class is then null.
QList<AlunoConselho> CarregaAlunosConselho(const QSqlDatabase &db, int ano, QString *erro)
{
    // one statement for the whole year: each student once, his name and the class of his
    // first enrolment of the year beside him
    const QList<QVariantMap> rows =
        linhas(db,
               QStringLiteral("select c.aluno as Aluno, "
                              "(select a.aluno from taluno a where a.codigo = c.aluno limit 1) as Aluno1, "
                              "(select t.descricao from tmatricula1 m left join tturma t on t.codigo = m.turma "
                              "  where m.aluno = c.aluno and m.ano = :ano order by m.codigo limit 1) as turma "
                              "from (select distinct aluno from tconceitos where ano = :ano) c "
                              "order by c.aluno"),
               {{QStringLiteral("ano"), ano}}, erro);
    QList<AlunoConselho> r;
    r.reserve(rows.size());
    // The keys must match the aliases of the select, since QVariantMap lookups are case-sensitive.
    // A null name or class becomes an empty string here.
    for (const QVariantMap &l : rows)
        r.append({l.value(QStringLiteral("Aluno")).toString(), l.value(QStringLiteral("Aluno1")).toString(),
                  l.value(QStringLiteral("turma")).toString()});
    return r;
}

QString CapitalizaNome(const QString &nome)
{
    QString r = nome.toLower();
    // Only a blank starts a new word, so a letter after a hyphen or an apostrophe stays small:
    // "ANA-MARIA" gives "Ana-maria".
    for (qsizetype i = 0; i < r.size(); ++i)
        if (i == 0 || r.at(i - 1) == u' ')
            r[i] = r.at(i).toUpper();
    // Replacing a particle with itself has an effect because the search ignores case: " Da " is
    // found and written back as " da ". The blanks on both sides are part of the match, so "Silva
    // Dantas" is untouched and a particle that opens the name keeps its capital.
    for (const QString &p : {QStringLiteral(" da "), QStringLiteral(" de "), QStringLiteral(" do "),
                             QStringLiteral(" das "), QStringLiteral(" dos "), QStringLiteral(" e ")})
        r.replace(p, p, Qt::CaseInsensitive);
    return r;
}

QString SeriePorExtenso(const QString &turma)
{
    // Series outside the four below keep their figure: "5º ANO A" gives "5º ano a".
    QString r = turma.toLower();
    r.replace(QStringLiteral("6º"), QStringLiteral("sexto"), Qt::CaseInsensitive);
    r.replace(QStringLiteral("7º"), QStringLiteral("sétimo"), Qt::CaseInsensitive);
    r.replace(QStringLiteral("8º"), QStringLiteral("oitavo"), Qt::CaseInsensitive);
    r.replace(QStringLiteral("9º"), QStringLiteral("nono"), Qt::CaseInsensitive);
    return r;
}

// The list is taken by value, so sorting it leaves the caller's order alone.
QStringList ListaAlunos(QList<AlunoConselho> alunos)
{
    // The sort is stable: students equal in both class and name keep the order they came in, which
    // is by code when the list comes from CarregaAlunosConselho.
    std::stable_sort(alunos.begin(), alunos.end(), [](const AlunoConselho &a, const AlunoConselho &b) {
        if (const int d = OrdemNomes::compara(a.turma, b.turma); d != 0)
            return d < 0;
        return OrdemNomes::compara(a.Aluno1, b.Aluno1) < 0;
    });
    QStringList r;
    for (qsizetype i = 0; i < alunos.size(); ++i) {
        // The heading test uses the same comparison as the sort, so class names that compare as
        // equal fall under one heading. Two students in "7º ANO B" and one in "8º ANO A" give five
        // entries: heading, two names, heading, one name.
        if (i == 0 || OrdemNomes::compara(alunos.at(i).turma, alunos.at(i - 1).turma) != 0)
            r << SeriePorExtenso(alunos.at(i).turma) + QStringLiteral(": ");
        r << CapitalizaNome(alunos.at(i).Aluno1) + QStringLiteral(", ");
    }
    return r;
}

QString TextoUnico(const QString &preambulo, const QStringList &lista, const QString &rodape)
{
    // Besides carriage return and line feed, this covers the Unicode line and paragraph
    // separators, which would also break the line or start a new block when the text is inserted
    // in the document.
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    QString r = preambulo + lista.join(QString()) + rodape;
    r.remove(quebras);
    return r;
}

namespace {
// A run of text's font. The family goes in both properties that hold it: the .odt writer reads
// the one, the text engine the other.
QTextCharFormat letra(const QString &familia, int pontos, bool negrito, bool italico, bool sublinhado)
{
    QTextCharFormat f;
    f.setFontFamilies({familia});
    f.setProperty(QTextFormat::FontFamily, familia);
    f.setFontPointSize(pontos);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italico);
    f.setFontUnderline(sublinhado);
    return f;
}
} // namespace

std::unique_ptr<QTextDocument> Documento(const QString &titulo, const QString &subtitulo, const QString &texto)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    // the title and sub-title in the word processor's usual text font
    const QString serifada = QStringLiteral("Times New Roman");
    const QTextCharFormat formatoTitulo = letra(serifada, 14, true, false, true);
    // A new document already holds one empty block, so the title fills that one; inserting a block
    // first would leave a blank line above it.
    c.setBlockCharFormat(formatoTitulo);
    c.insertText(titulo, formatoTitulo);

    const QTextCharFormat formatoSubtitulo = letra(serifada, 14, true, true, false);
    // The formats are passed explicitly because a block inserted without them takes over those of
    // the block before it.
    c.insertBlock(QTextBlockFormat(), formatoSubtitulo);
    c.insertText(subtitulo, formatoSubtitulo);

    QTextBlockFormat paragrafo;
    paragrafo.setAlignment(Qt::AlignJustify);
    const QTextCharFormat formatoTexto = letra(QStringLiteral("Arial"), 11, false, false, false);
    c.insertBlock(paragrafo, formatoTexto);
    c.insertText(texto, formatoTexto);
    return doc;
}

QString TituloPadrao() { return QStringLiteral("Ata do Conselho de Classe do Continuun Curricular 2020/2021"); }

QString SubtituloPadrao(const QString &escola)
{
    // A name made only of blanks counts as no name.
    const QString nome = escola.trimmed().isEmpty() ? QStringLiteral("Escola Municipal") : escola.trimmed();
    return nome + QStringLiteral(" - Rede Municipal de Ensino");
}

QString PreambuloPadrao()
{
    // The trailing blank of each line matters: without it, TextoUnico would join "turmas" and
    // "para" into "turmaspara".
    return QStringList{
        QStringLiteral("Às ____ horas do dia ____ do mês de ____________ do ano de dois mil e ____________, "),
        QStringLiteral("na sala dos professores desta unidade escolar, situada à ______________________________, "),
        QStringLiteral("reuniram-se a direção, a coordenação pedagógica e os professores das turmas "),
        QStringLiteral("para o Conselho de Classe do ano letivo, a fim de deliberar sobre o rendimento "),
        QStringLiteral("dos alunos que não alcançaram a média em algum componente curricular. "),
        QStringLiteral("A direção abriu os trabalhos, agradeceu a presença de todos e lembrou a finalidade "),
        QStringLiteral("da reunião. Após a análise de cada caso, o Conselho deliberou sobre a situação "),
        QStringLiteral("dos seguintes alunos - ")}
        .join(u'\n');
}

QString RodapePadrao()
{
    // It opens in lower case because it continues the sentence after the last student, whose entry
    // ends in a comma and a blank.
    return QStringList{
        QStringLiteral("e nada mais havendo a tratar, a reunião foi encerrada, e eu, ______________________________, "),
        QStringLiteral("secretário(a), lavrei a presente ata, que, lida e aprovada, será assinada por mim "),
        QStringLiteral("e pelos demais presentes. ")}
        .join(u'\n');
}

} // namespace AtaConselho
