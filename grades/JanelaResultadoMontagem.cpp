/*
 * Works out each enrolment's subject cells and year result, turns them into a sorted list of
 * students with their series before and after, and writes that list to a spreadsheet. The
 * calculation and the export are free functions that need no window; the window calls the first
 * from "Gerar", keeps the list it returns, and passes that same list to the second from
 * "Exportar". An export therefore depends on an earlier successful generation. The calculation
 * reads its data in one call at the start and then works in memory.
 */
#include "JanelaResultadoMontagem.h"

#include "Contexto.h"
#include "DadosNotas.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"
#include "OrdemNomes.h"
#include "PastaDocumentos.h"
#include "Planilha.h"
#include "ResultadoMontagem.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

// Limits the subjects taken from a class's curriculum. With 14 subjects the loop stops after index
// 11, and the last two add neither absences nor cells to the year result.
constexpr int MaxDisciplinas = 12;

const QStringList Colunas{QStringLiteral("aluno"), QStringLiteral("aluno1"), QStringLiteral("Localizacao"),
                          QStringLiteral("serie_a"), QStringLiteral("serie"), QStringLiteral("situacao")};

} // namespace

// Works in two passes: the first builds one work row per enrolment, the second derives the list
// rows from the finished results. When the enrolments cannot be read, the result comes back with
// ok false and both lists empty.
ResultadoMontagemAno ResultadosMontagem(const QSqlDatabase &db, int ano, const Progresso &progresso)
{
    ResultadoMontagemAno r;
    const DadosNotas::LeituraMontagem d = DadosNotas::leituraMontagem(db, ano);
    if (!d.ok)
        return r;
    r.ok = true;
    // the reference year's marks; a year without its row has the school record's
    ParametrosNotas p = DadosNotas::parametrosAno(db, ano);
    // Only the pass mark and the final-exam mark are replaced; the other parameters stay as
    // parametrosAno() returned them.
    if (!p.temLinha) {
        const DadosNotas::MarcasEscola m = DadosNotas::marcasEscola(db);
        p.media = m.media;
        p.notaProvaFinal = m.notaProvaFinal;
    }
    const int total = int(d.matriculas.size());
    for (int i = 0; i < total; ++i) {
        const DadosNotas::LeituraMontagem::Matricula &m = d.matriculas[i];
        // Reports the enrolments already finished, so the first call says 0 and the full count is
        // only reached by the call after the sort.
        informa(progresso, QString(), i, total);
        // The initialisers follow the field order of the struct: the subjects, partial result,
        // absences and year result start empty or zero. The partial result is not filled in
        // afterwards.
        TrabalhoMontagem t{m.aluno, m.nome, m.localizacao, {}, {}, 0, {}};
        QList<ResultadoMontagem::Celula> celulas;
        const auto grade = d.grades.value(m.turma);
        for (qsizetype j = 0; j < grade.size() && j < MaxDisciplinas; ++j) {
            const auto &disc = grade[j];
            // Grades and concepts are both keyed by student and subject joined with a bar, so
            // student 15 and subject 3 give "15|3". The format has to match the keys built by
            // leituraMontagem().
            const QString k = m.aluno + u'|' + disc.codigo;
            const auto nota = d.notas.constFind(k);
            // Stays empty when the student has no grade row for the subject, which lets celula()
            // tell a missing average from an average of zero. Absences are added only when the row
            // exists.
            std::optional<int> mediaFinal;
            if (nota != d.notas.constEnd()) {
                mediaFinal = ResultadoMontagem::mediaFinal(nota->notas, nota->provaFinal, disc.reprova, p.notaProvaFinal);
                t.faltas += nota->faltas;
            }
            const auto conceito = d.conceitos.constFind(k);
            const QString texto = ResultadoMontagem::celula(
                mediaFinal, disc.reprova, m.dispensas.contains(disc.codigo),
                conceito == d.conceitos.constEnd() ? std::nullopt : *conceito);
            t.disciplinas << texto;
            // The cell text is kept together with the subject's reprova value, because the year
            // result is decided from both.
            celulas << ResultadoMontagem::Celula{texto, disc.reprova};
        }
        // Needs all the cells, so it runs after the subject loop. A student without an entry in
        // d.situacoes or d.conselhos gets a default-constructed value from value().
        t.resultado = ResultadoMontagem::resultado(celulas, p.media, d.situacoes.value(m.aluno), m.especial,
                                                   d.conselhos.value(m.aluno));
        r.trabalho << t;
    }
    for (const TrabalhoMontagem &t : std::as_const(r.trabalho)) {
        // Students for whom no pair of series can be derived are left out of the list but stay in
        // the work rows, so trabalho can be longer than lista.
        const auto s = ResultadoMontagem::series(d.primeiraTurma.value(t.aluno), t.resultado);
        if (!s)
            continue;
        r.lista.append({{QStringLiteral("aluno"), t.aluno},
                        {QStringLiteral("aluno1"), t.aluno1},
                        {QStringLiteral("Localizacao"), t.localizacao},
                        {QStringLiteral("serie_a"), s->antes},
                        {QStringLiteral("serie"), s->depois},
                        {QStringLiteral("situacao"), t.resultado}});
    }
    // Orders by the series after the result, compared as a number so that 10 comes after 9, then
    // by name. The sort is stable: students with equal series and name keep the order in which
    // they were read.
    std::stable_sort(r.lista.begin(), r.lista.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const int sa = a.value(QStringLiteral("serie")).toInt(), sb = b.value(QStringLiteral("serie")).toInt();
        if (sa != sb)
            return sa < sb;
        return OrdemNomes::compara(a.value(QStringLiteral("aluno1")).toString(),
                                           b.value(QStringLiteral("aluno1")).toString()) < 0;
    });
    informa(progresso, QString(), total, total);
    return r;
}

// Builds the workbook with libxlsxwriter, whose rows and columns count from zero. The column order
// differs from the window's grid: here the situation comes before the two series. The erro pointer
// is written without a check, so the caller must pass a valid one.
bool ExportaResultadosMontagem(const QList<QVariantMap> &lista, const QString &arquivo, QString *erro)
{
    lxw_workbook *livro = workbook_new(QFile::encodeName(arquivo).constData());
    if (!livro) {
        *erro = QStringLiteral("Problema na criação da planilha");
        return false;
    }
    lxw_worksheet *folha = workbook_add_worksheet(livro, nullptr);
    // The library takes UTF-8 text, hence the conversion; the null last argument means no cell
    // format.
    const auto escreve = [folha](int linha, int coluna, const QString &texto) {
        worksheet_write_string(folha, lxw_row_t(linha), lxw_col_t(coluna), texto.toUtf8().constData(), nullptr);
    };
    escreve(0, 0, QStringLiteral("RELAÇÃO COM APROVAÇÃO/REPROVAÇÃO"));
    const QStringList titulos{QStringLiteral("CÓDIGO"),   QStringLiteral("NOME DO ALUNO"), QStringLiteral("U/R"),
                              QStringLiteral("SITUAÇÃO"), QStringLiteral("SÉRIE ANTES"),   QStringLiteral("SÉRIE ATUAL")};
    for (int c = 0; c < titulos.size(); ++c)
        escreve(1, c, titulos[c]);
    for (int i = 0; i < lista.size(); ++i) {
        const QVariantMap &l = lista[i];
        // Row 0 holds the title and row 1 the headings, so the first student (i = 0) goes to row
        // 2, the third line of the sheet.
        const int linha = i + 2;
        escreve(linha, 0, l.value(QStringLiteral("aluno")).toString());
        escreve(linha, 1, l.value(QStringLiteral("aluno1")).toString());
        escreve(linha, 2, l.value(QStringLiteral("Localizacao")).toString());
        escreve(linha, 3, l.value(QStringLiteral("situacao")).toString());
        worksheet_write_number(folha, lxw_row_t(linha), 4, l.value(QStringLiteral("serie_a")).toInt(), nullptr);
        worksheet_write_number(folha, lxw_row_t(linha), 5, l.value(QStringLiteral("serie")).toInt(), nullptr);
    }
    // The file is written to disk at this point, so a full disk or a folder that cannot be written
    // shows up here. The call also frees the workbook, so neither livro nor folha may be used
    // after it.
    const lxw_error e = workbook_close(livro);
    if (e != LXW_NO_ERROR) {
        *erro = QStringLiteral("Não foi possivel gerar o relatório") + QStringLiteral("\n")
                + QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

TF_resultaMonta::TF_resultaMonta(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_resultaMonta"));
    setWindowTitle(QStringLiteral("Resultados de aprovação / reprovação"));
    resize(860, 560);
    // Set at construction and public, so a caller may choose another folder before the export.
    PastaExportacao = PastaDocumentos::pasta();

    auto *layout = new QVBoxLayout(this);
    auto *linhaAno = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Ano referência"), this);
    SpAno = new QSpinBox(this);
    SpAno->setObjectName(QStringLiteral("SpAno"));
    SpAno->setRange(1900, 2999);
    rotulo->setBuddy(SpAno);
    linhaAno->addWidget(rotulo);
    linhaAno->addWidget(SpAno);
    linhaAno->addStretch();
    BtGerar = new QPushButton(QStringLiteral("Gerar"), this);
    BtGerar->setObjectName(QStringLiteral("BtGerar"));
    BtExportar = new QPushButton(QStringLiteral("Exportar"), this);
    BtExportar->setObjectName(QStringLiteral("BtExportar"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    for (QPushButton *b : {BtGerar, BtExportar, BtFechar}) {
        b->setAutoDefault(false);
        linhaAno->addWidget(b);
    }
    layout->addLayout(linhaAno);

    Grade = new QTableWidget(0, 6, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("U/R"),
                                      QStringLiteral("Série Antes"), QStringLiteral("Série Atual"),
                                      QStringLiteral("Situação")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(Grade);
    // These bars stay visible: the first follows the enrolments during the run, the second shows
    // the number of listed students once it ends.
    for (QProgressBar **b : {&ProgressBar1, &ProgressBar2}) {
        *b = new QProgressBar(this);
        (*b)->setValue(0);
        layout->addWidget(*b);
    }

    connect(BtGerar, &QPushButton::clicked, this, &TF_resultaMonta::BtGerarClick);
    connect(BtExportar, &QPushButton::clicked, this, &TF_resultaMonta::BtExportarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TF_resultaMonta::aoMostrar()
{
    SpAno->setValue(Contexto().AnoBase);
    SpAno->setFocus();
}

// Runs the calculation for the chosen year and refills the grid from its list. If the run does not
// start, it returns before touching the previous results.
void TF_resultaMonta::BtGerarClick()
{
    if (emExecucao())
        return;
    ResultadoMontagemAno r;
    {
        ExecucaoLonga execucao(QStringLiteral("TF_resultaMonta"), this, {BtGerar, BtExportar, BtFechar, SpAno});
        if (!execucao.iniciada())
            return;
        r = ResultadosMontagem(db(), SpAno->value(), execucao.progresso([this](const QString &, int feito, int total) {
            // A year without enrolments reports a total of zero; a maximum of zero would turn the
            // bar into a busy indicator.
            if (total <= 0)
                return;
            ProgressBar1->setMaximum(total);
            ProgressBar1->setValue(qMin(feito, total));
        }));
    }
    // Replaced before the error test: a failed read returns an empty list, so "Exportar" then
    // finds nothing to write.
    m_resultados = r.lista;
    // The lower limit of 1 keeps an empty list from setting a range of 0 to 0, which Qt draws as a
    // busy bar. With 40 students it shows 40 of 40, with none 0 of 1.
    ProgressBar2->setMaximum(qMax(1, int(r.lista.size())));
    ProgressBar2->setValue(int(r.lista.size()));
    if (!r.ok) {
        Mensagens::erro(QStringLiteral("Não foi possível ler as matrículas do ano."), this);
        return;
    }
    Grade->setRowCount(int(m_resultados.size()));
    for (int i = 0; i < m_resultados.size(); ++i) {
        const QVariantMap &l = m_resultados[i];
        const QStringList celulas{l.value(QStringLiteral("aluno")).toString(), l.value(QStringLiteral("aluno1")).toString(),
                                  l.value(QStringLiteral("Localizacao")).toString(),
                                  l.value(QStringLiteral("serie_a")).toString(), l.value(QStringLiteral("serie")).toString(),
                                  l.value(QStringLiteral("situacao")).toString()};
        // The cell texts follow the order of the header labels set in the constructor, so the two
        // must change together. The table takes ownership of each item.
        for (int c = 0; c < celulas.size(); ++c)
            Grade->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
}

void TF_resultaMonta::BtExportarClick()
{
    if (m_resultados.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Nenhum registro para apresentar!"), this);
        return;
    }
    // The workbook can only be saved into a folder that exists, so missing levels of the path are
    // created first.
    QDir().mkpath(PastaExportacao);
    // The time goes down to the second, so exports made at different seconds get different names
    // and do not overwrite each other.
    const QString arquivo = QDir(PastaExportacao)
                                .filePath(QStringLiteral("aprovacao_reprovacao_%1_%2.xlsx")
                                              .arg(SpAno->value())
                                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))));
    QString erro;
    if (!ExportaResultadosMontagem(m_resultados, arquivo, &erro)) {
        Mensagens::erro(erro, this);
        return;
    }
    // Recorded only after a successful export, so a failed one leaves the path of the last good
    // file.
    m_arquivo = arquivo;
    PastaDocumentos::anuncia(PastaDocumentos::Tipo::Planilha, arquivo, this);
}
