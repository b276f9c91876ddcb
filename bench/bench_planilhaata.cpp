// Cost of the final-results minutes written as a spreadsheet.
//
// The .xlsx of a class of 40 students x 12 subjects, from the minutes' table in memory (texts
// shown, red marks, merges, heights and borders of the sheet, written to a temporary name and
// renamed) against the same cells written from rows in memory with plain libxlsxwriter calls.
// The table is already in memory on both sides: the school's size does not enter this measure.
// Prints the times and the ratio; asserts nothing.

#include "ApoioBench.h"
#include "ExportaAtaFinal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// Both sizes feed tabela(), and Disciplinas also sets the merge width in direta(), so the table
// and the baseline's layout change together when either is edited.
constexpr int Alunos = 40;
constexpr int Disciplinas = 12;

// Fills the table by arithmetic instead of random draws, so each run measures the same cells.
TabelaAtaFinal tabela()
{
    TabelaAtaFinal t;
    t.mediaAno = 5.0;
    t.anoReferencia = 2021;
    for (int k = 1; k <= Disciplinas; ++k)
        t.abreviaturas << QStringLiteral("DISC%1").arg(k);
    for (int i = 0; i < Alunos; ++i) {
        LinhaAtaFinal l;
        l.aluno = QStringLiteral("ALUNO DA TURMA DE NÚMERO %1").arg(i + 1);
        for (int k = 0; k < Disciplinas; ++k) {
            // v runs from 0 to 100 and covers the three kinds of cell: i = 0, k = 0 gives 0 and
            // "N/C"; i = 12, k = 6 gives 102 % 101 = 1 and "DIS"; i = 1, k = 0 gives 7 and "0.7".
            const int v = (i * 7 + k * 3) % 101;
            l.celulas << (v == 0   ? QStringLiteral("N/C")
                          : v == 1 ? QStringLiteral("DIS")
                                   : QString::number(v / 10.0, 'f', 1));
        }
        // Every fifth student, starting with the first, fails whatever the marks say: 8 of the 40
        // rows.
        l.resultado = i % 5 ? QStringLiteral("APROVADO(A)") : QStringLiteral("REPROVADO(A)");
        t.linhas << l;
    }
    return t;
}

CabecalhoAtaFinal cabecalho()
{
    CabecalhoAtaFinal c;
    c.data = QDate(2021, 12, 17);
    c.turma = QStringLiteral("5º ANO A");
    c.grau = QStringLiteral("ENSINO FUNDAMENTAL");
    c.turno = QStringLiteral("matutino");
    c.anoReferencia = 2021;
    return c;
}

// The rows as the sheet shows them, ready before the baseline's clock starts.
struct LinhaPronta
{
    // UTF-8 bytes held here let direta() pass constData() straight to libxlsxwriter, with no
    // conversion inside the timed part.
    QByteArray aluno, resultado;
    QList<QByteArray> celulas;
    // Runs parallel to celulas: entry k tells whether cell k is drawn in red.
    QList<bool> vermelhas;
};

// The clock also covers building the header; a failed export aborts the run, so no time is
// returned for it.
double exporta(const TabelaAtaFinal &t, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    if (!gravaPlanilhaAtaFinal(arquivo, t, cabecalho(), QStringLiteral("MARIA DAS DORES"), &erro))
        qFatal("%s", qPrintable(erro));
    return relogio.nsecsElapsed() / 1e6;
}

// Rows and phrases arrive converted, so the clock covers only the libxlsxwriter calls, from
// creating the workbook to closing it.
double direta(const QList<LinhaPronta> &linhas, const QList<QByteArray> &cabecalhos, const QByteArray &abertura,
              const QByteArray &encerramento, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    lxw_workbook *livro = workbook_new(QFile::encodeName(arquivo).constData());
    lxw_worksheet *aba = workbook_add_worksheet(livro, "Ata de Resultados Finais");
    lxw_format *titulo = workbook_add_format(livro);
    format_set_bold(titulo);
    format_set_align(titulo, LXW_ALIGN_CENTER);
    lxw_format *frase = workbook_add_format(livro);
    format_set_text_wrap(frase);
    format_set_align(frase, LXW_ALIGN_CENTER);
    format_set_align(frase, LXW_ALIGN_VERTICAL_TOP);
    lxw_format *cab = workbook_add_format(livro);
    format_set_border(cab, LXW_BORDER_MEDIUM_DASH_DOT);
    format_set_border_color(cab, LXW_COLOR_BLACK);
    lxw_format *nome = workbook_add_format(livro);
    format_set_border(nome, LXW_BORDER_MEDIUM_DASHED);
    format_set_border_color(nome, LXW_COLOR_BLACK);
    // Indexed by the bool in vermelhas: 0 is black, 1 is red.
    lxw_format *nota[2];
    for (int i = 0; i < 2; ++i) {
        nota[i] = workbook_add_format(livro);
        format_set_font_color(nota[i], i ? LXW_COLOR_RED : LXW_COLOR_BLACK);
        format_set_align(nota[i], LXW_ALIGN_RIGHT);
        format_set_border(nota[i], LXW_BORDER_MEDIUM_DASHED);
        format_set_border_color(nota[i], LXW_COLOR_BLACK);
    }
    // Last column of the merged rows: with 12 subjects, column 0 is the name, 1 to 12 the marks
    // and 13 the result. The floor of 10 keeps the phrases wide when there are few subjects.
    const lxw_col_t ultima = lxw_col_t(std::max(10, Disciplinas + 1));
    worksheet_merge_range(aba, 0, 0, 0, ultima, "ATA DE RESULTADOS FINAIS", titulo);
    worksheet_merge_range(aba, 1, 0, 1, ultima, abertura.constData(), frase);
    worksheet_set_row(aba, 1, 50.25, nullptr);
    for (int c = 0; c < cabecalhos.size(); ++c)
        worksheet_write_string(aba, 2, lxw_col_t(c), cabecalhos[c].constData(), cab);
    // Rows count from 0: title, opening phrase and column headings take 0 to 2. After 40 students
    // l is 43, the row of the closing phrase.
    lxw_row_t l = 3;
    for (const LinhaPronta &p : linhas) {
        worksheet_write_string(aba, l, 0, p.aluno.constData(), nome);
        for (int k = 0; k < p.celulas.size(); ++k)
            worksheet_write_string(aba, l, lxw_col_t(k + 1), p.celulas[k].constData(), nota[p.vermelhas[k]]);
        worksheet_write_string(aba, l, lxw_col_t(p.celulas.size() + 1), p.resultado.constData(), nullptr);
        ++l;
    }
    worksheet_merge_range(aba, l, 0, l, ultima, encerramento.constData(), frase);
    worksheet_set_row(aba, l, 30.25, nullptr);
    // Closing is what writes the file and frees the workbook with its formats, so it has to come
    // before the clock is read, and livro cannot be used afterwards.
    if (workbook_close(livro) != LXW_NO_ERROR)
        qFatal("a planilha direta falhou");
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const TabelaAtaFinal t = tabela();

    QList<LinhaPronta> linhas;
    for (const LinhaAtaFinal &l : t.linhas) {
        // Filled by position: aluno and resultado share a type, so swapping them in the struct
        // would still compile and put each text in the other's column.
        LinhaPronta p{l.aluno.toUtf8(), l.resultado.toUtf8(), {}, {}};
        for (const QString &c : l.celulas) {
            // Text and red flag come from the export's own helpers, both applied to the original
            // cell text, so the baseline follows the same rules for them.
            p.celulas << textoCelulaPlanilhaAta(c).toUtf8();
            p.vermelhas << celulaAbaixoDaMediaAta(c, t.mediaAno);
        }
        linhas << p;
    }
    // Order matters, as direta() uses the index as the column: the name, the 12 subjects and the
    // result fill columns 0 to 13.
    QList<QByteArray> cabecalhos{QByteArrayLiteral("NOME DO ALUNO")};
    for (const QString &a : t.abreviaturas)
        cabecalhos << a.toUtf8();
    cabecalhos << QByteArrayLiteral("RESULTADO");
    const QByteArray abertura = quebraLinhasAta(fraseAberturaAtaFinal(cabecalho(), true)).toUtf8();
    const QByteArray encerramento =
        quebraLinhasAta(fraseEncerramentoAtaFinal(QStringLiteral("MARIA DAS DORES"))).toUtf8();

    constexpr int Vezes = 21;
    // The export goes first and the baseline second, matching me and md; swapping the lambdas
    // would invert the printed ratio. Each side has its own file name, so neither overwrites the
    // other's sheet.
    const auto [me, md] = medianasPareadas(
        Vezes, [&] { return exporta(t, pasta.filePath(QStringLiteral("ata.xlsx"))); },
        [&] {
            return direta(linhas, cabecalhos, abertura, encerramento, pasta.filePath(QStringLiteral("direta.xlsx")));
        });
    std::printf("planilha da ata de resultados finais, %d alunos x %d disciplinas (mediana de %d): exportação %.2f ms; "
                "libxlsxwriter direto %.2f ms; razão %.2f (meta <= 1.5)\n",
                Alunos, Disciplinas, Vezes, me, md, me / md);
    return 0;
}
