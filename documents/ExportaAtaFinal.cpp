/*
 * Turns the table of results into an .xlsx sheet and saves it in the documents folder.
 * exportaAtaFinal refuses a table without students, asks for the full path and hands it to
 * gravaPlanilhaAtaFinal, which fills the sheet from the top down and finishes it with conclui.
 * Each subject cell goes two ways from the same raw text: one helper gives the text to show,
 * another decides the colour. Failures travel up through the erro pointer, and the file is
 * announced only after the write has succeeded.
 */
#include "ExportaAtaFinal.h"

#include "MontaAtaFinal.h"
#include "Numeros.h"
#include "PastaDocumentos.h"
#include "Planilha.h"
#include "TextosDocumentos.h"

#include <algorithm>

namespace {

using Estilo = Planilha::Estilo;

constexpr int LinhaTitulo = 1;
constexpr int LinhaAbertura = 2;
constexpr int LinhaCabecalho = 3;
constexpr int PrimeiraLinhaAluno = 4;
constexpr int UltimaColunaMesclada = 11; // K
constexpr double AlturaAbertura = 50.25;
constexpr double AlturaEncerramento = 30.25;

// The line codes of the layout, read as the .xlsx format numbers its border lines.
constexpr auto LinhaCabecalhoBorda = Estilo::Linha(10); // medium dash-dot
constexpr auto LinhaAlunoBorda = Estilo::Linha(8);      // medium dashed

bool quebraApos(QChar c) { return c == u' ' || c == u'-' || c == u'\t'; }

} // namespace

// Copies the text one character at a time and puts a break in only when the next character would
// not fit. With 4 columns "ab cd" gives "ab " and "cd": at the d the line holds "ab c", so the
// break goes in after the blank and the c moves down.
QString quebraLinhasAta(const QString &texto, int colunas)
{
    if (colunas < 1)
        return texto;
    QString r;
    r.reserve(texto.size() + texto.size() / qMax(1, colunas) * 2 + 2);
    qsizetype inicio = 0;  // where the current line starts in r
    qsizetype quebra = -1; // where it may break (after a blank, hyphen or tab), -1 when nowhere
    for (const QChar c : texto) {
        if (c == u'\n' || c == u'\r') { // a break of the text's own
            r += c;
            inicio = r.size();
            quebra = -1;
            continue;
        }
        if (r.size() - inicio == colunas) { // c would make the line too long
            // A break point lies past inicio, so the tail that moves down is shorter than colunas
            // and c still fits after it.
            const qsizetype em = quebra > inicio ? quebra : r.size();
            r.insert(em, QStringLiteral("\r\n"));
            inicio = em + 2;
            quebra = -1; // nothing after the last break point can break
        }
        r += c;
        if (quebraApos(c))
            quebra = r.size();
    }
    return r;
}

// "7.5" shows as "7,5". Only the exact text "0" becomes a dash; "0.0" shows as "0,0".
QString textoCelulaPlanilhaAta(const QString &celula)
{
    if (celula == TextosDocumentos::Dispensada)
        return QStringLiteral("Dispensa");
    if (celula == TextosDocumentos::NaoCursada || celula == QLatin1String("0"))
        return QStringLiteral("-");
    QString r = celula;
    const qsizetype ponto = r.indexOf(u'.');
    if (ponto >= 0)
        r[ponto] = u',';
    return r;
}

// Takes the raw cell with its decimal point, not the text made for the sheet.
bool celulaAbaixoDaMediaAta(const QString &celula, double mediaAno)
{
    // "0" is written "-" and never red; any other cell is judged as the print judges it
    return celula != QLatin1String("0") && AtaFinal::abaixoDaMedia(celula, int(Numeros::centesimos(mediaAno)));
}

QString nomePlanilhaAtaFinal(const CabecalhoAtaFinal &cabecalho)
{
    return QStringLiteral("Ata de Resultados Finais - %1 - %2.xlsx")
        .arg(cabecalho.turma.trimmed())
        .arg(cabecalho.anoReferencia);
}

bool gravaPlanilhaAtaFinal(const QString &arquivo, const TabelaAtaFinal &tabela, const CabecalhoAtaFinal &cabecalho,
                           const QString &secretario, QString *erro)
{
    Planilha p(arquivo);
    if (!p.inicia(QStringLiteral("Ata de Resultados Finais"), erro))
        return false;

    const int disciplinas = int(tabela.abreviaturas.size());
    // Column 1 holds the name, so 9 subjects put the result in column 11 and the merged rows end
    // at K; with 12 subjects it is in column 14 and the merged rows grow to reach it.
    const int colunaResultado = 2 + disciplinas;
    const int ultimaMesclada = std::max(UltimaColunaMesclada, colunaResultado);

    const Estilo titulo{.negrito = true, .horizontal = Estilo::Horizontal::Centro};
    const Estilo frase{.quebra = true, .horizontal = Estilo::Horizontal::Centro, .vertical = Estilo::Vertical::Topo};
    const Estilo cabecalhoTabela{.linha = LinhaCabecalhoBorda, .corBorda = Qt::black};
    const Estilo nome{.linha = LinhaAlunoBorda, .corBorda = Qt::black};
    Estilo nota{
        .fonte = Qt::black, .horizontal = Estilo::Horizontal::Direita, .linha = LinhaAlunoBorda, .corBorda = Qt::black};
    Estilo notaVermelha = nota;
    notaVermelha.fonte = Qt::red;

    p.mescla(LinhaTitulo, 1, ultimaMesclada, QStringLiteral("ATA DE RESULTADOS FINAIS"), titulo);
    p.mescla(LinhaAbertura, 1, ultimaMesclada, quebraLinhasAta(fraseAberturaAtaFinal(cabecalho, true)), frase);
    p.altura(LinhaAbertura, AlturaAbertura);

    p.texto(LinhaCabecalho, 1, QStringLiteral("NOME DO ALUNO"), cabecalhoTabela);
    for (int k = 0; k < disciplinas; ++k)
        p.texto(LinhaCabecalho, 2 + k, tabela.abreviaturas[k], cabecalhoTabela);
    p.texto(LinhaCabecalho, colunaResultado, QStringLiteral("RESULTADO"), cabecalhoTabela);

    int linha = PrimeiraLinhaAluno;
    for (const LinhaAtaFinal &aluno : tabela.linhas) {
        p.texto(linha, 1, aluno.aluno, nome);
        for (int k = 0; k < disciplinas; ++k) {
            // value(k) gives an empty text when a student has fewer cells than there are headings,
            // so no index can run past the list.
            const QString celula = aluno.celulas.value(k);
            p.texto(linha, 2 + k, textoCelulaPlanilhaAta(celula),
                    celulaAbaixoDaMediaAta(celula, tabela.mediaAno) ? notaVermelha : nota);
        }
        p.texto(linha, colunaResultado, aluno.resultado);
        ++linha;
    }

    // linha is now the row after the last student: 30 students fill rows 4 to 33 and the sentence
    // goes in row 34.
    p.mescla(linha, 1, ultimaMesclada, quebraLinhasAta(fraseEncerramentoAtaFinal(secretario)), frase);
    p.altura(linha, AlturaEncerramento);
    return p.conclui(erro);
}

bool exportaAtaFinal(const TabelaAtaFinal &tabela, const CabecalhoAtaFinal &cabecalho, const QString &secretario,
                     QString *erro, QWidget *janela)
{
    if (tabela.linhas.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Não existem alunos matrículados nesta turma!");
        return false;
    }
    const QString arquivo = PastaDocumentos::arquivo(nomePlanilhaAtaFinal(cabecalho), erro);
    // An empty path means the folder step failed; the || then skips the write.
    if (arquivo.isEmpty() || !gravaPlanilhaAtaFinal(arquivo, tabela, cabecalho, secretario, erro))
        return false;
    PastaDocumentos::anuncia(PastaDocumentos::Tipo::Planilha, arquivo, janela);
    return true;
}
