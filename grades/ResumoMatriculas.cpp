/*
 * Builds the census summary of a year, shows it in a window and lays it out as a printed report.
 * ResumoMatriculas reads enrolments, grades, status and council decisions and turns them into one
 * Linha per class, leaving the rules to ResumoCenso. The window keeps those lines and the census
 * date, and its print button hands the same lines to ImpressaoResumoMatriculas, so paper and table
 * agree. Totals are summed separately in the window and in the report, from the same list.
 */
#include "ResumoMatriculas.h"

#include "CamposNotaDataset.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "Dataset.h"
#include "ListaImpressa.h"
#include "Relatorio.h"
#include "Grade.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using ResumoCenso::Linha;

namespace {

// The result texts of each student's grade rows of the year that count for the census: of a
// subject of the row's class curriculum, not exempt, and not of a subject in which nobody fails.
// The curriculum is looked up per grade row (a count, not EXISTS or IN: the server turns those
// into a join that, with fresh statistics, read every year's rows of each subject of every class).
QHash<QString, QStringList> resultadosDasNotas(const QString &conexao, int ano)
{
    // The left joins keep grade rows whose student or subject record is missing. The coalesce
    // calls matter for them: a null inside "not in" would make the condition unknown and drop the
    // row, and a null Reprova has to count as different from 'N'. The order by subject also
    // matters, because ResumoCenso::resultado can let the last row decide.
    ConsultaSql q(conexao,
                  QStringLiteral(
                      "select n.Aluno, n.Ano, n.Diciplina, n.Nota1, n.Nota2, n.Nota3, n.Nota4, n.Nota5, n.ProvaFinal, "
                      "n.CH1, n.CH2, n.CH3, n.CH4, n.CH5, n.F1, n.F2, n.F3, n.F4, n.F5 from tnota n "
                      "left join taluno a on a.Codigo = n.Aluno left join tdisciplina d on d.Codigo = n.Diciplina "
                      "where n.Ano = :ano and (select count(*) from titemturma i where i.Turma = n.Turma and "
                      "i.Disciplina = n.Diciplina) > 0 and n.Diciplina not in (coalesce(trim(a.Dispensa01), ''), "
                      "coalesce(trim(a.Dispensa02), ''), coalesce(trim(a.Dispensa03), '')) and "
                      "coalesce(trim(d.Reprova), '') <> 'N' order by n.Aluno, n.Diciplina"));
    // "Resultado", read in the loop below, is not a column of the select; it comes from the fields
    // installed here, so this must precede Open.
    InstalaCamposNota(q, VarianteNota::DocumentoConselhoSempre);
    q.ParamByName(QStringLiteral("ano")).setValue(ano);
    QHash<QString, QStringList> r;
    // A failed read gives the same empty hash as a year without grade rows; students are then
    // settled by status and council alone.
    if (!q.Open())
        return r;
    for (q.First(); !q.Eof(); q.Next())
        r[q.FieldByName(QStringLiteral("Aluno")).AsString()] << q.FieldByName(QStringLiteral("Resultado")).AsString();
    return r;
}

// A logical column takes two grid columns, caption and value: coluna 2 fills grid columns 4 and 5.
// The value label starts at "0" and is returned so that the window can update it.
QLabel *total(QGridLayout *g, int linha, int coluna, const QString &rotulo, QWidget *pai)
{
    g->addWidget(new QLabel(rotulo, pai), linha, coluna * 2);
    auto *valor = new QLabel(QStringLiteral("0"), pai);
    g->addWidget(valor, linha, coluna * 2 + 1);
    return valor;
}

} // namespace

// Returns the non-empty class lines sorted by name. An empty list means either that nothing was
// found or that the classes could not be read.
QList<Linha> ResumoMatriculas(const QString &conexao, int ano, const QDate &censo)
{
    // The false keeps Qt from opening the connection here; it has to be open already.
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    bool ok = false;
    const auto turmas = DadosNotas::turmasDoAno(db, ano, &ok);
    QList<Linha> linhas;
    if (!ok)
        return linhas;
    // The year's data is read once for the whole school and then looked up by key, instead of
    // running queries for each class or student.
    const auto contagens = DadosNotas::matriculasAntesEDepois(db, ano, censo);
    const auto notas = resultadosDasNotas(conexao, ano);
    const auto situacoes = DadosNotas::situacoesDoAno(db, ano);
    const auto conselhos = DadosNotas::conselhosDoAno(db, ano);
    QHash<QString, QStringList> alunosDaTurma;
    for (const auto &[turma, aluno] : DadosNotas::matriculasDoAno(db, ano))
        alunosDaTurma[turma] << aluno;

    for (const auto &[codigo, descricao] : turmas) {
        Linha l;
        l.turma = descricao;
        // first holds the enrolments before the census and second those after it; a class without
        // an entry gets 0 and 0.
        const auto c = contagens.value(codigo);
        l.matrinicial = c.first;
        l.admitidos = c.second;
        // Grades, status and decisions are keyed by student, not by class, so a student enrolled
        // in two classes counts in both with the same result. A student without entries gets empty
        // values, which count as no grades, no status and no decision.
        for (const QString &aluno : alunosDaTurma.value(codigo))
            l.conta(ResumoCenso::resultado(notas.value(aluno), situacoes.value(aluno), conselhos.value(aluno)));
        linhas << l;
    }
    // students who left without an enrolment of the year: each status row counts
    for (const auto &[descricao, letra] : DadosNotas::saidasSemMatricula(db, ano)) {
        const QString l = letra.trimmed();
        // Only the letters "E" and "T" have a column here, desistentes and transferidos; rows with
        // another letter are skipped.
        if (l != QLatin1String("E") && l != QLatin1String("T"))
            continue;
        // The status row carries the class's name, not its code, so the match is by name and the
        // first line of that name takes the count.
        auto it = std::find_if(linhas.begin(), linhas.end(), [&](const Linha &x) { return x.turma == descricao; });
        if (it == linhas.end()) {
            linhas << Linha{.turma = descricao};
            // Appending may move the list's storage, so the iterator is taken again instead of
            // reusing the old one.
            it = linhas.end() - 1;
        }
        // The student is added to the initial enrolment as well as to the leavers, so the line's
        // balance does not change: +1 and -1 leave the expected final enrolment as it was.
        ++it->matrinicial;
        ++(l == QLatin1String("E") ? it->desistentes : it->transferidos);
    }
    // Removed only after the leavers are added, so a class whose sole entry is a leaver keeps its
    // line.
    linhas.removeIf([](const Linha &l) { return l.vazia(); });
    // Sorting comes last because lines created for leavers were appended at the end; being stable,
    // it keeps classes of equal name in their reading order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.turma < b.turma; });
    return linhas;
}

// Builds the widgets without reading data; the figures come with aoMostrar. The widgets have this
// window as parent, which deletes them with itself.
TF_ResumoMat::TF_ResumoMat(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ResumoMat"));
    setWindowTitle(QStringLiteral("Resumo de Matrículas e Situação Escolar"));
    resize(900, 560);

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("RESUMO DE MATRICULADOS E SITUAÇÃO -  CENSO"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    auto *linhaCenso = new QHBoxLayout;
    linhaCenso->addWidget(new QLabel(QStringLiteral("Data do censo:"), this));
    LbCenso = new QLabel(this);
    LbCenso->setObjectName(QStringLiteral("LbCenso"));
    linhaCenso->addWidget(LbCenso);
    linhaCenso->addStretch();
    layout->addLayout(linhaCenso);

    Grade = new QTableWidget(0, 11, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    // The eleven captions must keep the order of the cells built in MontarResumoMatriculas, which
    // fills the columns by position.
    Grade->setHorizontalHeaderLabels({QStringLiteral("Turma"), QStringLiteral("Matr. inicial"),
                                      QStringLiteral("Admitidos"), QStringLiteral("Desistentes"), QStringLiteral("%"),
                                      QStringLiteral("Transferidos"), QStringLiteral("Aprovados"), QStringLiteral("%"),
                                      QStringLiteral("Reprovados"), QStringLiteral("%"), QStringLiteral("Total")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // the counts and percentages whole as the rows come in
    ::Grade::prepara(Grade, QStringLiteral("Resumo de matrículas por turma"));
    layout->addWidget(Grade);

    auto *g = new QGridLayout;
    LbAntes = total(g, 0, 0, QStringLiteral("Matrículas antes do censo:"), this);
    LbAdmitidos = total(g, 0, 1, QStringLiteral("Admitidos após o censo:"), this);
    LbAprovados = total(g, 0, 2, QStringLiteral("Aprovados:"), this);
    LbDesistentes = total(g, 1, 0, QStringLiteral("Desistentes:"), this);
    LbTransferidos = total(g, 1, 1, QStringLiteral("Transferidos:"), this);
    LbReprovados = total(g, 1, 2, QStringLiteral("Reprovados:"), this);
    // Despite its caption this label receives matrfinal, approved plus failed, not the count of
    // admissions after the census.
    LbApos = total(g, 2, 0, QStringLiteral("Matrículas após o censo:"), this);
    layout->addLayout(g);

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtImprimir = new QPushButton(QStringLiteral("Imprimir Resumo"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    for (QPushButton *b : {BtImprimir, BtFechar}) {
        // Buttons in a QDialog are auto-default, so Enter would press one of them; with this off,
        // Enter does not start a print or close the window.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);

    connect(BtImprimir, &QPushButton::clicked, this, &TF_ResumoMat::BtImprimirClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TF_ResumoMat::aoMostrar()
{
    // The table is filled before the focus moves to the print button, so m_linhas is ready when it
    // is pressed.
    MontarResumoMatriculas();
    BtImprimir->setFocus();
}

// Reads the summary again and replaces the stored lines, the totals and the table's contents, so
// it can be run repeatedly.
void TF_ResumoMat::MontarResumoMatriculas()
{
    // Qt stacks override cursors, so this call needs exactly one restore; a return added between
    // the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_censo = DadosNotas::dataCenso(db());
    m_linhas = ResumoMatriculas(conexao(), Contexto().AnoBase, m_censo);
    QApplication::restoreOverrideCursor();
    // Starts from zero because += accumulates; without it a second run would double the totals.
    m_totais = Linha{};
    for (const Linha &l : std::as_const(m_linhas))
        m_totais += l;
    LbCenso->setText(m_censo.toString(QStringLiteral("dd/MM/yyyy")));
    LbAntes->setText(QString::number(m_totais.matrinicial));
    LbAdmitidos->setText(QString::number(m_totais.admitidos));
    LbAprovados->setText(QString::number(m_totais.aprovados));
    LbDesistentes->setText(QString::number(m_totais.desistentes));
    LbTransferidos->setText(QString::number(m_totais.transferidos));
    LbReprovados->setText(QString::number(m_totais.reprovados));
    LbApos->setText(QString::number(m_totais.matrfinal()));

    Grade->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const Linha &l = m_linhas[i];
        // Leavers are measured against initial plus admitted, approvals and failures against the
        // final enrolment. With 40 initial, 2 admitted, 3 leavers, 30 approved and 6 failed, the
        // shares are 3 / 42 = 7.1%, 30 / 36 = 83.3% and 6 / 36 = 16.7%. A zero base leaves the
        // cell empty.
        const QStringList celulas{l.turma,
                                  QString::number(l.matrinicial),
                                  QString::number(l.admitidos),
                                  QString::number(l.desistentes),
                                  ResumoCenso::porcentagem(l.desistentes, l.matrinicial + l.admitidos),
                                  QString::number(l.transferidos),
                                  QString::number(l.aprovados),
                                  ResumoCenso::porcentagem(l.aprovados, l.matrfinal()),
                                  QString::number(l.reprovados),
                                  ResumoCenso::porcentagem(l.reprovados, l.matrfinal()),
                                  QString::number(l.matrfinal())};
        // setItem hands the new item to the table, which deletes the one it replaces.
        for (int c = 0; c < celulas.size(); ++c)
            Grade->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
}

void TF_ResumoMat::BtImprimirClick()
{
    // Uses the lines already on screen instead of reading the database again.
    mostraPrevia(Relatorio::previa(ImpressaoResumoMatriculas(db(), m_linhas, m_censo, Contexto().AnoBase), this));
}

// Lays out the title, column headings, one detail row per class and the total line, and returns
// the report to the caller as its owner. Database access is for the school's data; the figures
// come from linhas.
std::unique_ptr<Relatorio> ImpressaoResumoMatriculas(const QSqlDatabase &db, const QList<Linha> &linhas,
                                                     const QDate &censo, int ano)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("RESUMO DE MATRICULADOS E SITUAÇÃO - CENSO"));
    r->paisagem();
    r->escola(ListaImpressa::escola(db));
    auto &t = r->titulo();
    t.texto(QStringLiteral("lbTitulo"), QStringLiteral("RESUMO DE MATRICULADOS E SITUAÇÃO - CENSO"), {0, 0, 0, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("lbCenso"), QStringLiteral("Data do censo:"), {0, 8, 25, 5});
    t.texto(QStringLiteral("dataCenso"), censo.toString(QStringLiteral("dd/MM/yyyy")), {25, 8, 25, 5});
    t.texto(QStringLiteral("lbAno"), QStringLiteral("ANO:"), {60, 8, 10, 5});
    t.texto(QStringLiteral("ano"), QString::number(ano), {70, 8, 20, 5});

    auto &cab = r->colunas();
    cab.altura(15);
    // Spans 162 to 277, from the approved column to the right edge of the total column, as a
    // heading over those five columns.
    cab.texto(QStringLiteral("lbMatriculaFinal"), QStringLiteral("MATRÍCULA FINAL"), {162, 0, 115, 5}).alinha(Qt::AlignCenter);
    // One entry drives the two heading lines and the detail field. The id is also the key under
    // which the row's value is stored in dados below, so renaming it in one place alone would
    // separate the column from its data.
    const struct { const char *id, *cima, *baixo; double x, w; } cabecalhos[] = {
        {"turma", "TURMA", "", 0, 60},
        {"matrinicial", "MATRÍCULA", "INICIAL", 60, 22},
        {"admitidos", "ADMITIDOS", "APÓS CENSO", 82, 22},
        {"desistentes", "DESIS-", "TENTES", 104, 16},
        {"porcdesist", "PORC", "%", 120, 18},
        {"transferidos", "TRANSFE-", "RIDOS", 138, 20},
        {"aprovados", "APROVADOS", "QTDADE", 162, 24},
        {"paprov", "", "%", 186, 20},
        {"reprovados", "REPROVADOS", "QTDADE", 210, 24},
        {"preprov", "", "%", 234, 20},
        {"matrfinal", "TOTAL", "", 258, 19},
    };
    for (const auto &c : cabecalhos) {
        const QString id = QString::fromUtf8(c.id);
        cab.texto(QStringLiteral("cab_") + id, QString::fromUtf8(c.cima), {c.x, 5, c.w, 5}).alinha(Qt::AlignCenter);
        // An empty lower text, as for the class and total columns, gets no second heading item.
        if (*c.baixo)
            cab.texto(QStringLiteral("cab2_") + id, QString::fromUtf8(c.baixo), {c.x, 10, c.w, 5}).alinha(Qt::AlignCenter);
        auto &item = r->detalhe().campo(id, id, {c.x, 0, c.w, 5});
        if (id != QLatin1String("turma"))
            item.alinha(Qt::AlignCenter);
        // The colour is worked out from the row being printed, through "desequilibrada", a value
        // that has no column of its own. With 30 initial, 2 admitted, 1 leaver and 1 transfer, a
        // final enrolment other than 30 prints in red, for instance when a student's result is
        // unresolved.
        if (id == QLatin1String("matrfinal"))
            item.cor([](const Relatorio::Ambiente &a) {
                return a.valor(QStringLiteral("desequilibrada")).toBool() ? QColor(Qt::red) : QColor(Qt::black);
            });
    }

    QList<QVariantMap> dados;
    // Summed here from the list received, so the total line matches the printed rows without
    // needing the window's totals.
    Linha soma;
    for (const Linha &l : linhas) {
        soma += l;
        dados.append({{QStringLiteral("turma"), l.turma},
                      {QStringLiteral("matrinicial"), l.matrinicial},
                      {QStringLiteral("admitidos"), l.admitidos},
                      {QStringLiteral("desistentes"), l.desistentes},
                      {QStringLiteral("porcdesist"), ResumoCenso::porcentagem(l.desistentes, l.matrinicial + l.admitidos)},
                      {QStringLiteral("transferidos"), l.transferidos},
                      {QStringLiteral("aprovados"), l.aprovados},
                      {QStringLiteral("paprov"), ResumoCenso::porcentagem(l.aprovados, l.matrfinal())},
                      {QStringLiteral("reprovados"), l.reprovados},
                      {QStringLiteral("preprov"), ResumoCenso::porcentagem(l.reprovados, l.matrfinal())},
                      {QStringLiteral("matrfinal"), l.matrfinal()},
                      {QStringLiteral("desequilibrada"), l.desequilibrada()}});
    }

    // the total line: the approved and failed percentages only when the final enrolment is
    // meaningful, "0" otherwise
    const bool percentuais =
        soma.matrinicial + soma.admitidos - soma.transferidos - soma.desistentes > 0 && soma.matrfinal() > 0;
    // Example: 40 initial, 2 admitted, 3 leavers and 1 transfer leave 38, above 0; with 30
    // approved and 6 failed the line shows 83.3% and 16.7%.
    const QString pAprov = percentuais ? ResumoCenso::porcentagem(soma.aprovados, soma.matrfinal()) : QStringLiteral("0");
    const QString pReprov = percentuais ? ResumoCenso::porcentagem(soma.reprovados, soma.matrfinal()) : QStringLiteral("0");
    // The leavers' share has its own condition: with nobody enrolled it is left blank, where the
    // two shares above show "0".
    const int divisor = soma.matrinicial + soma.admitidos;
    const QString pDesist = divisor < 1 ? QString() : ResumoCenso::porcentagem(soma.desistentes, divisor);
    auto &s = r->sumario();
    // Positions and widths repeat those of cabecalhos so that the totals fall under their columns;
    // a change to one table needs the same change in the other.
    const struct { const char *id; QString texto; double x, w; } totais[] = {
        {"lbTotal", QStringLiteral("TOTAL............"), 0, 60},
        {"tMatrinicial", QString::number(soma.matrinicial), 60, 22},
        {"tAdmitidos", QString::number(soma.admitidos), 82, 22},
        {"tDesistentes", QString::number(soma.desistentes), 104, 16},
        {"tPorcdesist", pDesist, 120, 18},
        {"tTransferidos", QString::number(soma.transferidos), 138, 20},
        {"tAprovados", QString::number(soma.aprovados), 162, 24},
        {"tPaprov", pAprov, 186, 20},
        {"tReprovados", QString::number(soma.reprovados), 210, 24},
        {"tPreprov", pReprov, 234, 20},
        {"tMatrfinal", QString::number(soma.matrfinal()), 258, 19},
    };
    // x is 0 for the "TOTAL" caption alone, which is therefore left-aligned, while the figures are
    // centred like the columns above them.
    for (const auto &c : totais)
        s.texto(QString::fromUtf8(c.id), c.texto, {c.x, 2, c.w, 5}).fonte(9, true).alinha(c.x ? Qt::AlignCenter : Qt::AlignLeft);
    r->dados(dados);
    return r;
}
