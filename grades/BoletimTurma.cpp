/*
 * Prints the report cards of one class for one grading period. BtImprimirClick drives the run: it
 * loads the class's students and recounts their absences, reads their grade rows, merges these
 * with the class curriculum into one row per student and subject, and gives the rows to the layout
 * for the preview. The recount has to come before the grade rows are read, or the cards would show
 * the old absence totals. The window keeps the last loaded students and rows, and the year comes
 * from the working context.
 */
#include "BoletimTurma.h"

#include "CelulasImpressas.h"
#include "Contexto.h"
#include "FaltasNotas.h"
#include "JanelaEspera.h"
#include "LayoutNotas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ParametrosAno.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Comparison key for codes: spaces around the code and letter case don't count, so " 7a" and "7A"
// meet in the same entry.
QString chave(const QVariant &v) { return v.toString().trimmed().toUpper(); }
QString texto(const QVariantMap &m, const char *campo) { return m.value(QLatin1String(campo)).toString(); }

} // namespace

DadosImpressao::NotasAlunos NotasDoBoletimTurma(const QSqlDatabase &db, int ano, const QList<QVariantMap> &alunos)
{
    QStringList codigos, turmas;
    for (const QVariantMap &a : alunos) {
        codigos << texto(a, "Aluno");
        turmas << texto(a, "Turma");
    }
    turmas.removeDuplicates();
    return DadosImpressao::leNotas(db, ano, codigos, turmas);
}

// Works in two passes per student: the curriculum of the class first, without marks, then the
// grade rows, which fill those rows or add new ones. A student's rows therefore follow one
// another, as the layout's grouping by CodAluno expects. A curriculum subject without a grade row
// still keeps its line on the card.
QList<QVariantMap> MontaBoletimTurma(const QList<QVariantMap> &alunos, const DadosImpressao::NotasAlunos &dados,
                                     int periodo)
{
    QList<QVariantMap> t;
    // Holds positions and not pointers, because an append to t can move its elements.
    QHash<QString, qsizetype> indice;   // student|class|subject -> row
    const auto chaveLinha = [](const QString &aluno, const QString &turma, const QString &disciplina) -> QString {
        return chave(aluno) + u'|' + chave(turma) + u'|' + chave(disciplina);
    };
    // The pointer holds only until the next append to t; null means that no row has this key.
    auto acha = [&](const QString &aluno, const QString &turma, const QString &disciplina) -> QVariantMap * {
        const auto it = indice.constFind(chaveLinha(aluno, turma, disciplina));
        return it == indice.constEnd() ? nullptr : &t[*it];
    };
    // a row joins the index under its own student, class and subject
    auto adiciona = [&](const QVariantMap &m) -> QVariantMap * {
        // The position is taken before the append, so t.size() is the index the new row is about
        // to get: with three rows in t, the fourth is indexed as 3.
        indice.insert(chaveLinha(texto(m, "CodAluno"), texto(m, "CodTurma"), texto(m, "CodDisciplina")), t.size());
        t << m;
        return &t.last();
    };
    // Suffix of the period's columns: period 2 reads Nota2, F2 and CH2.
    const QString k = QString::number(periodo);
    for (const QVariantMap &a : alunos) {
        const QString aluno = texto(a, "Aluno"), turma = texto(a, "Turma");
        // the subjects of the class curriculum, with empty cells
        for (const QString &disc : dados.grade.value(chave(turma))) {
            // Skips a subject that the curriculum repeats and a student listed twice in the same
            // class, so neither doubles a line.
            if (acha(aluno, turma, disc))
                continue;
            const QVariantMap d = dados.disciplina(disc);
            // Serie, Nota, Falta and CH are left out here and appear only when a grade row is
            // merged in. If the subject look-up gives no Codigo, the curriculum's own code keeps
            // the row findable.
            adiciona(QVariantMap{{QStringLiteral("CodAluno"), aluno},
                             {QStringLiteral("Aluno"), texto(a, "Aluno1")},
                             {QStringLiteral("CodTurma"), turma},
                             {QStringLiteral("Turma"), texto(a, "Turma1")},
                             {QStringLiteral("CodDisciplina"), texto(d, "Codigo").isEmpty() ? disc : texto(d, "Codigo")},
                             {QStringLiteral("Disciplina"), texto(d, "Disciplina")},
                             {QStringLiteral("Abreviatura"), texto(d, "Abreviatura")},
                             {QStringLiteral("Sequencia"), texto(d, "Sequencia")}});
        }
        // the student's grade rows of the year: the period's cells
        for (int p : dados.notasDoAluno.value(chave(aluno))) {
            const QVariantMap &n = dados.notas[p];
            const QString disc = texto(n, "Diciplina");
            // Searches under the listed class and not the row's own, so a grade row from another
            // class still fills the cell when the listed class has that subject. Without a match,
            // the new row takes student and class from the grade row.
            QVariantMap *m = acha(aluno, turma, disc);
            if (!m) {
                const QVariantMap d = dados.disciplina(disc);
                m = adiciona(QVariantMap{{QStringLiteral("CodAluno"), texto(n, "Aluno")},
                                 {QStringLiteral("Aluno"), texto(n, "Aluno1")},
                                 {QStringLiteral("CodTurma"), texto(n, "Turma")},
                                 {QStringLiteral("Turma"), texto(n, "Turma1")},
                                 {QStringLiteral("CodDisciplina"), disc},
                                 {QStringLiteral("Disciplina"), texto(n, "Diciplina1")},
                                 {QStringLiteral("Abreviatura"), texto(d, "Abreviatura")},
                                 {QStringLiteral("Sequencia"), texto(d, "Sequencia")}});
            }
            m->insert(QStringLiteral("Serie"), texto(n, "Serie"));
            // A missing mark stays apart from a mark of 0: Nota then gets the text for an empty
            // value and NotaN a null. Nota is what prints; NotaN is the same mark kept for the
            // colour test.
            const std::optional<int> nota = CelulasImpressas::centesimos(n.value(QStringLiteral("Nota") + k));
            m->insert(QStringLiteral("Nota"), nota ? CelulasImpressas::umaDecimal(*nota) : TextosResultado::ValorVazio);
            m->insert(QStringLiteral("NotaN"), nota ? CelulasImpressas::numero(*nota) : QVariant());
            m->insert(QStringLiteral("Falta"), CelulasImpressas::contagem(n.value(QStringLiteral("F") + k)));
            m->insert(QStringLiteral("CH"), CelulasImpressas::contagem(n.value(QStringLiteral("CH") + k)));
        }
    }
    return t;
}

QString TextoPeriodoBoletimTurma(int periodo)
{
    return QStringLiteral("%1º Unidade").arg(periodo);
}

// Uses the first row whose code is not blank, because rows that come from the curriculum alone
// have no Serie. With no code in the rows, the result is empty and no name is looked up.
QString SerieDosBoletins(const QSqlDatabase &db, const QList<QVariantMap> &linhas)
{
    for (const QVariantMap &m : linhas)
        if (!texto(m, "Serie").trimmed().isEmpty())
            return DadosImpressao::nomeSerie(db, texto(m, "Serie"));
    return {};
}

// The group header holds the whole top of a student's card, the detail band prints one subject per
// line, and the footer closes the card with a rule. What is placed with campo follows the rows,
// while texto is fixed here, so school, period, series and year are the same on every card.
std::unique_ptr<Relatorio> TF_BoletimTurmaImprime(const QList<QVariantMap> &linhas, const QVariantMap &escola,
                                                  const CabecalhoBoletimTurma &c)
{
    auto r = LayoutNotas::novo(QStringLiteral("Boletim da turma"), 8);
    const auto e = [&](const char *campo) { return escola.value(QLatin1String(campo)).toString(); };
    Relatorio::Grupo &g = r->grupo(QStringLiteral("CodAluno"));
    Relatorio::Banda &cab = g.cabecalho();
    cab.imagem(QStringLiteral("logo"), escola.value(QStringLiteral("logo")).toByteArray(), {0, 0, 20, 17});
    LayoutNotas::camposEscola(cab, escola, {{"Cabecalho1", {22, 0, 168, 5}}, {"Cabecalho2", {22, 5, 168, 5}}});
    cab.texto(QStringLiteral("Empresa"), e("Empresa"), {22, 10, 168, 6}).fonte(11, true);
    cab.texto(QStringLiteral("lbRegistro"), QStringLiteral("REGISTRO"), {0, 19, 20, 4}).negrito();
    cab.campo(QStringLiteral("CodAluno"), QStringLiteral("CodAluno"), {20, 19, 20, 4});
    cab.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {42, 19, 14, 4}).negrito();
    cab.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), {56, 19, 134, 4});
    cab.texto(QStringLiteral("lbTrimestre"), QStringLiteral("TRIMESTRE"), {0, 24, 20, 4}).negrito();
    cab.texto(QStringLiteral("Trimestre"), c.periodo, {20, 24, 25, 4});
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {46, 24, 14, 4}).negrito();
    cab.campo(QStringLiteral("Turma"), QStringLiteral("Turma"), {60, 24, 60, 4});
    cab.texto(QStringLiteral("lbSerie"), QStringLiteral("SÉRIE"), {121, 24, 12, 4}).negrito();
    cab.texto(QStringLiteral("Serie"), c.serie, {133, 24, 25, 4});
    cab.texto(QStringLiteral("lbAno"), QStringLiteral("ANO"), {159, 24, 10, 4}).negrito();
    cab.texto(QStringLiteral("Ano"), QString::number(c.ano), {169, 24, 21, 4});
    const struct { const char *rotulo, *id, *nome, *reg, *aut; } assinantes[] = {
        {"SECRETÁRIO(A)", "Secretario", "Secretario", "SecretarioRegN", "SecretarioAutN"},
        {"DIRETOR(A)", "Diretor", "Diretor", "DiretorRegN", "DiretorAutN"}};
    // The two signer lines stand at 29 and 33.5, and the second ends at 37.5, just above the
    // column box at 38.5. A third signer would run into that box.
    double y = 29;
    for (const auto &a : assinantes) {
        const QString id = QLatin1String(a.id);
        cab.texto(QStringLiteral("lb") + id, QString::fromUtf8(a.rotulo), {0, y, 26, 4}).negrito();
        cab.texto(id, e(a.nome), {26, y, 60, 4});
        cab.texto(QStringLiteral("lbReg") + id, QStringLiteral("Reg"), {87, y, 8, 4}).negrito();
        cab.texto(QLatin1String(a.reg), e(a.reg), {95, y, 40, 4});
        cab.texto(QStringLiteral("lbAut") + id, QStringLiteral("Aut"), {136, y, 8, 4}).negrito();
        cab.texto(QLatin1String(a.aut), e(a.aut), {144, y, 46, 4});
        y += 4.5;
    }
    cab.caixa(QStringLiteral("cxColunas"), {0, 38.5, 190, 5});
    // Titles and detail fields both use this table, which keeps them aligned. The widths fill the
    // line: 80 + 25 + 25 + 30 + 30 = 190. Each text is inset by 1, so NOTA prints from 161 with a
    // width of 29.
    const struct { const char *titulo, *campo; double x, w; } colunas[] = {
        {"DISCIPLINA", "Disciplina", 0, 80}, {"CÓD", "Abreviatura", 80, 25}, {"CH", "CH", 105, 25},
        {"FALTAS", "Falta", 130, 30},        {"NOTA", "Nota", 160, 30}};
    for (const auto &col : colunas)
        cab.texto(QStringLiteral("cab_") + QLatin1String(col.campo), QString::fromUtf8(col.titulo),
                  {col.x + 1, 39, col.w - 1, 4})
            .negrito();
    cab.altura(44);

    Relatorio::Banda &det = r->detalhe();
    det.altura(4.5);
    for (const auto &col : colunas) {
        Relatorio::Item &i = det.campo(QLatin1String(col.campo), QLatin1String(col.campo), {col.x + 1, 0, col.w - 1, 4.5});
        // Only the mark gets a colour rule. The pass mark is copied into the lambda because c
        // belongs to the caller and may be gone when the rule runs. The test reads NotaN, since
        // Nota may hold the text for an empty mark.
        if (qstrcmp(col.campo, "Nota") == 0)
            i.cor([media = c.media](const Relatorio::Ambiente &a) {
                return CelulasImpressas::cor(
                    CelulasImpressas::abaixoSemTolerancia(CelulasImpressas::centesimos(a.valor(QStringLiteral("NotaN"))),
                                                          media));
            });
    }
    g.rodape().linha(QStringLiteral("lnFim"), {0, 2, 190, 0});
    g.rodape().altura(6);
    r->dados(linhas);
    return r;
}

TF_boletimTurma::TF_boletimTurma(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // released when closed, with its preview
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F_boletimTurma"));
    setWindowTitle(QStringLiteral("Boletim da turma"));
    auto *l = new QGridLayout(this);
    CbTurma = new QComboBox(this);
    CbTurma->setObjectName(QStringLiteral("CbTurma"));
    CbTurma->setMinimumWidth(260);
    auto *rotulo = new QLabel(QStringLiteral("Selecione a turma"), this);
    rotulo->setBuddy(CbTurma);
    l->addWidget(rotulo, 0, 0, 1, 2);
    l->addWidget(CbTurma, 1, 0);
    BtLimpaTurma = new QPushButton(QStringLiteral("X"), this);
    BtLimpaTurma->setObjectName(QStringLiteral("BtLimpaTurma"));
    BtLimpaTurma->setAccessibleName(QStringLiteral("Limpa a turma"));
    l->addWidget(BtLimpaTurma, 1, 1);
    auto *grupo = new QGroupBox(this);
    auto *lg = new QVBoxLayout(grupo);
    Periodo = new QButtonGroup(this);
    const char *const periodos[] = {"1º Unidade/Trimestre/Bimestre", "2º Unidade/Trimestre/Bimestre",
                                    "3º Unidade/Trimestre/Bimestre", "4º Unidade/Trimestre/Bimestre",
                                    "5º Bimestre/Trimestre/Bimestre"};
    for (int i = 0; i < 5; ++i) {
        auto *rb = new QRadioButton(QString::fromUtf8(periodos[i]), grupo);
        // The button id is the period number itself, which checkedId() later returns and which
        // completes the column names.
        Periodo->addButton(rb, i + 1);
        lg->addWidget(rb);
    }
    Periodo->button(1)->setChecked(true);
    l->addWidget(grupo, 2, 0, 1, 2);
    BtImprimir = new QPushButton(QStringLiteral("Imprimir Boletim"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtSair = new QPushButton(QStringLiteral("Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    l->addWidget(BtImprimir, 3, 0);
    l->addWidget(BtSair, 3, 1);

    // The blank first entry has empty data and stands for no class: the X button returns to it,
    // and BtImprimirClick refuses to print while it is selected.
    CbTurma->addItem(QString(), QString());
    for (const QVariantMap &t : DadosImpressao::turmas(db()))
        CbTurma->addItem(t.value(QStringLiteral("Descricao")).toString(), t.value(QStringLiteral("Codigo")));
    connect(BtLimpaTurma, &QPushButton::clicked, this, [this] { CbTurma->setCurrentIndex(0); });
    connect(BtImprimir, &QPushButton::clicked, this, &TF_boletimTurma::BtImprimirClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::close);
}

// Reloads m_alunos for the selected class, then recounts the absences student by student. The list
// is not read again afterwards; the new totals reach the cards through the grade rows, which are
// read later.
void TF_boletimTurma::CarregaAlunosBoletimTurma()
{
    const int ano = Contexto().AnoBase;
    m_alunos = DadosImpressao::alunosBoletimTurma(db(), ano, CbTurma->currentData().toString());
    JanelaEspera espera(this, QStringLiteral("Aguarde, atualizando faltas..."));
    espera->ProgressBar1->setRange(0, int(m_alunos.size()));
    espera->ProgressBar1->show();
    for (int i = 0; i < m_alunos.size(); ++i) {
        const QString aluno = m_alunos[i].value(QStringLiteral("Aluno")).toString();
        Contexto().AlunoSelecionado = aluno;
        // a recount writes the grade book: a viewer prints the totals as they are
        if (!Contexto().ehVisualizador())
            AtualizaFaltasAluno(db(), aluno, ano);
        espera->ProgressBar1->setValue(i + 1);
        // Lets the progress bar repaint during the loop while clicks and keys wait, so user input
        // does not interrupt the recount.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TF_boletimTurma::BtImprimirClick()
{
    // The load processes events while it runs, so this method could otherwise be entered again
    // before the first run has finished.
    if (emExecucao())
        return;
    if (!Periodo->checkedButton()) {
        Mensagens::avisa(QStringLiteral("Informe a Unidade!"), this);
        return;
    }
    if (CbTurma->currentData().toString().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a Turma!"), this);
        return;
    }
    TJanela::Execucao impressao(this);
    BtImprimir->setEnabled(false);
    const int ano = Contexto().AnoBase;
    CarregaParametrosAno(conexao(), true);
    CarregaAlunosBoletimTurma();
    const int periodo = Periodo->checkedId();
    m_linhas = MontaBoletimTurma(m_alunos, NotasDoBoletimTurma(db(), ano, m_alunos), periodo);
    if (m_linhas.isEmpty()) {
        Mensagens::informa(QStringLiteral("Nenhum boletim para esta turma!"), this);
    } else {
        CabecalhoBoletimTurma c;
        c.periodo = TextoPeriodoBoletimTurma(periodo);
        c.serie = SerieDosBoletins(db(), m_linhas);
        c.ano = ano;
        c.media = DadosNotas::parametrosAno(db(), ano).media;
        mostraPrevia(TF_BoletimTurmaImprime(m_linhas, ListaImpressa::escola(db()).linha, c));
    }
    BtImprimir->setEnabled(true);
}
