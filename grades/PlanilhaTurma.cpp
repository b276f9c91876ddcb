/*
 * Holds what the class sheets have in common: choosing a class and a period, and turning students,
 * subjects and marks into rows of ten cells. A derived window supplies the period texts, its own
 * imprime and a function that decides each cell. Within imprime, monta reads the data and shows
 * the progress, and terminaEspera has to follow it to make the window usable again. Columns and
 * marks read by monta stay in the window for the caller.
 */
#include "PlanilhaTurma.h"

#include "Consulta.h"
#include "Contexto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// Takes the subjects in the order given and drops those after the tenth. With 8 subjects the last
// two columns keep an empty code, which MontaPlanilha takes as unused.
ColunasPlanilha ColunasDaGrade(const QList<QVariantMap> &disciplinas)
{
    ColunasPlanilha c;
    for (int i = 0; i < 10 && i < disciplinas.size(); ++i)
        c[size_t(i)] = {disciplinas[i].value(QStringLiteral("codigo")).toString(),
                        disciplinas[i].value(QStringLiteral("abreviatura")).toString()};
    return c;
}

// Counts from 1, so the first column is "dn1". Rows and report both get the name here, which keeps
// them matching.
QString CampoPlanilha(int coluna)
{
    return QStringLiteral("dn%1").arg(coluna);
}

QList<QVariantMap> MontaPlanilha(const QList<QVariantMap> &alunos, const ColunasPlanilha &colunas,
                                 const DadosImpressao::NotasAlunos &dados, const CelulaPlanilha &celula,
                                 const std::function<void(int)> &passo)
{
    QList<QVariantMap> r;
    for (int i = 0; i < alunos.size(); ++i) {
        const QString aluno = alunos[i].value(QStringLiteral("Codigo")).toString();
        QVariantMap m{{QStringLiteral("aluno"), alunos[i].value(QStringLiteral("Aluno")).toString()}};
        for (int c = 1; c <= 10; ++c) {
            const QString &disc = colunas[size_t(c - 1)].codigo;
            // The key is inserted even for an unused column, so every row has all ten fields. The
            // cell function is called only with a subject and must accept a null grade row, as
            // CelulaPlanilhaNotas does.
            m.insert(CampoPlanilha(c), disc.isEmpty() ? QString() : celula(dados, aluno, disc, dados.nota(aluno, disc)));
        }
        r << m;
        // Reports the number of rows finished, so the last call equals the number of students and
        // fills the bar.
        if (passo)
            passo(i + 1);
    }
    return r;
}

JanelaPlanilhaTurma::JanelaPlanilhaTurma(QWidget *pai, const QString &conexao, const QString &tituloPeriodo,
                                         const QString &imprimir, const QString &fecha)
    : TJanela(pai, conexao)
{
    // released when closed, with its preview
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QGridLayout(this);
    auto *grupoTurma = new QGroupBox(QStringLiteral("Selecione a Turma"), this);
    auto *lt = new QHBoxLayout(grupoTurma);
    EdTurma = new QLineEdit(grupoTurma);
    EdTurma->setObjectName(QStringLiteral("EdTurma"));
    EdTurma->setReadOnly(true);
    EdTurma->setAccessibleName(QStringLiteral("Selecione a Turma"));
    EdTurma->setMinimumWidth(260);
    BtTurma = new QPushButton(QStringLiteral("..."), grupoTurma);
    BtTurma->setObjectName(QStringLiteral("BtTurma"));
    BtTurma->setAccessibleName(QStringLiteral("Consultar turmas"));
    lt->addWidget(EdTurma);
    lt->addWidget(BtTurma);
    l->addWidget(grupoTurma, 0, 0, 1, 2);
    RgPeriodo = new QGroupBox(tituloPeriodo, this);
    RgPeriodo->setObjectName(QStringLiteral("RgPeriodo"));
    // Becomes the layout of RgPeriodo through its parent; definePeriodos later adds the buttons
    // through RgPeriodo->layout().
    new QVBoxLayout(RgPeriodo);
    Periodo = new QButtonGroup(this);
    l->addWidget(RgPeriodo, 1, 0, 1, 2);
    LbAguarde = new QLabel(QStringLiteral("Aguarde. Gerando Relatório..."), this);
    LbAguarde->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->hide();
    l->addWidget(LbAguarde, 2, 0, 1, 2);
    l->addWidget(ProgressBar1, 3, 0, 1, 2);
    BtImprimir = new QPushButton(imprimir, this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtImprimir->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtFecha = new QPushButton(fecha, this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    BtFecha->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    l->addWidget(BtImprimir, 4, 0);
    l->addWidget(BtFecha, 4, 1);

    connect(BtTurma, &QPushButton::clicked, this, [this] {
        PedidoConsulta p;
        p.modo = ModoConsulta::TurmasDoAno;
        p.ano = Contexto().AnoBase;
        p.atual = m_turma;
        // An empty result leaves the current class as it is, since escolheTurma ignores it.
        escolheTurma(AbreConsulta(p));
    });
    connect(BtImprimir, &QPushButton::clicked, this, [this] {
        // The object lives until the lambda ends, so it spans the whole of imprime, which runs
        // only when iniciada() allows it.
        const TJanela::Execucao impressao(this);
        if (impressao.iniciada())
            imprime();
    });
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
}

void JanelaPlanilhaTurma::escolheTurma(const QString &codigo)
{
    if (codigo.isEmpty())
        return;
    // Code and description change together or not at all: an unknown code keeps the earlier class,
    // so the text on show matches the class that will be printed.
    if (const std::optional<QString> d = DadosImpressao::descricaoTurma(db(), codigo)) {
        m_turma = codigo;
        EdTurma->setText(*d);
    }
}

void JanelaPlanilhaTurma::definePeriodos(const QStringList &textos)
{
    // buttons() returns a list of its own, so removing from the group inside the loop does not
    // disturb it. Deleting a button also takes it out of the layout.
    for (QAbstractButton *b : Periodo->buttons()) {
        Periodo->removeButton(b);
        delete b;
    }
    for (int i = 0; i < textos.size(); ++i) {
        auto *rb = new QRadioButton(textos[i], RgPeriodo);
        RgPeriodo->layout()->addWidget(rb);
        // The explicit id makes checkedId() the period number itself; without it the group would
        // hand out negative ids.
        Periodo->addButton(rb, i + 1);
    }
    // With no texts there is no button 1, and button(1) would be null.
    if (!textos.isEmpty())
        Periodo->button(1)->setChecked(true);
}

QString JanelaPlanilhaTurma::textoPeriodo() const
{
    QAbstractButton *b = Periodo->checkedButton();
    return b ? b->text() : QString();
}

QList<QVariantMap> JanelaPlanilhaTurma::monta(const CelulaPlanilha &celula)
{
    // Stays disabled when this method returns; the caller must call terminaEspera on every path
    // that follows.
    BtImprimir->setEnabled(false);
    LbAguarde->show();
    ProgressBar1->show();
    m_colunas = ColunasDaGrade(DadosImpressao::disciplinasDaGrade(db(), m_turma));
    const QList<QVariantMap> alunos = DadosImpressao::matriculadosDaTurma(db(), Contexto().AnoBase, m_turma);
    // The codes are gathered first so that the marks of the whole class are read in one call.
    QStringList codigos;
    for (const QVariantMap &a : alunos)
        codigos << a.value(QStringLiteral("Codigo")).toString();
    m_dados = DadosImpressao::leNotas(db(), Contexto().AnoBase, codigos);
    // With no students the range is 0 to 0, which Qt shows as a busy bar, and no step is reported
    // until terminaEspera resets it.
    ProgressBar1->setRange(0, int(alunos.size()));
    return MontaPlanilha(alunos, m_colunas, m_dados, celula, [this](int feitos) {
        ProgressBar1->setValue(feitos);
        // Lets the bar repaint during the loop. User input is held back until later, so a click
        // cannot close the window, which would delete it, while its rows are being built.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void JanelaPlanilhaTurma::terminaEspera()
{
    ProgressBar1->reset();
    ProgressBar1->hide();
    LbAguarde->hide();
    BtImprimir->setEnabled(true);
}
