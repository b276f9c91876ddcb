#include "Consulta.h"

#include "Banco.h"
#include "Contexto.h"
#include "Mensagens.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQueryModel>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

#include <utility>

TF_Consulta *F_Consulta = nullptr;

namespace {

// Every letter typed into the search edit becomes upper case.
class Maiusculas : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &pos) const override
    {
        texto = texto.toUpper();
        pos = qMin(pos, int(texto.size()));
        return Acceptable;
    }
};

// One mode's statement, its bound values and the column whose value is the answer.
struct Comando
{
    QString sql;
    QList<std::pair<QString, QVariant>> valores;
    QString coluna = QStringLiteral("Codigo");
};

// The teacher linked to the user; with no teacher linked the value is NULL, which no
// row equals, so the user sees nothing.
QVariant professorDoUsuario()
{
    const QString &p = Contexto().ProfessorVinculado;
    return p.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(p);
}

// The statement of a mode for the working context; false for a mode outside 1 to 12.
bool comandoDoModo(int modo, const QString &buscado, Comando &c)
{
    const TContextoTrabalho &ctx = Contexto();
    const bool professor = ctx.TipoUsuario == QLatin1String("P");
    auto liga = [&c](const QString &nome, const QVariant &valor) { c.valores.append({nome, valor}); };

    switch (modo) {
    case 1:
        c.sql = QStringLiteral("Select Codigo, Aluno From taluno where upper(ALUNO) LIKE :BUSCADO order By Aluno");
        liga(QStringLiteral(":BUSCADO"), buscado);
        return true;
    case 2:
        c.sql = QStringLiteral("Select Codigo, Disciplina From tdisciplina where upper(disciplina) LIKE :buscado ");
        liga(QStringLiteral(":buscado"), buscado);
        if (!ctx.TurmaSelecionada.isEmpty())
            c.sql += QStringLiteral(" and Codigo in (Select Disciplina from titemturma where Turma = :cturma) ");
        if (professor) {
            if (!ctx.TurmaSelecionada.isEmpty())
                c.sql += QStringLiteral(" and Codigo in (Select CodDisciplina From tprofessorturmas where CodDisciplina = "
                                        "tdisciplina.Codigo and CodProfessor = :professor and ano = :ano  and CodTurma = "
                                        ":cturma)");
            else
                c.sql += QStringLiteral(" and Codigo in (Select CodDisciplina From tprofessorturmas where CodDisciplina = "
                                        "tdisciplina.Codigo and CodProfessor = :professor and ano = :ano )");
            liga(QStringLiteral(":professor"), professorDoUsuario());
            liga(QStringLiteral(":ano"), ctx.AnoConsulta);
        }
        if (!ctx.TurmaSelecionada.isEmpty())
            liga(QStringLiteral(":cturma"), ctx.TurmaSelecionada);
        c.sql += QStringLiteral(" order By disciplina");
        return true;
    case 3:
        c.sql = QStringLiteral("Select Codigo, Professor From tprofessor where upper(PROFESSOR) LIKE :BUSCADO ");
        liga(QStringLiteral(":BUSCADO"), buscado);
        if (!ctx.TurmaFiltro.isEmpty()) {
            c.sql += QStringLiteral(" and Codigo in (Select CodProfessor From tprofessorturmas where CodTurma = :cturma "
                                    "and ano = :ano1) ");
            liga(QStringLiteral(":cturma"), ctx.TurmaFiltro);
            liga(QStringLiteral(":ano1"), ctx.AnoConsulta);
        }
        if (!ctx.DisciplinaFiltro.isEmpty()) {
            c.sql += QStringLiteral(" and Codigo in (Select CodProfessor From tprofessorturmas where CodDisciplina = "
                                    ":cdisciplina and ano = :ano2 ) ");
            liga(QStringLiteral(":cdisciplina"), ctx.DisciplinaFiltro);
            liga(QStringLiteral(":ano2"), ctx.AnoConsulta);
        }
        if (professor) {
            c.sql += QStringLiteral(" and Codigo = :codigo");
            liga(QStringLiteral(":codigo"), professorDoUsuario());
        }
        c.sql += QStringLiteral(" order By Professor");
        return true;
    case 4:
        c.sql = QStringLiteral("Select tturma.codigo,tturma.descricao From tturma,tturmaano where "
                               "tturma.codigo=tturmaano.turma and upper(tturma.descricao) LIKE :BUSCADO ")
            + QStringLiteral(" and tturmaano.ano = :anosai ");
        liga(QStringLiteral(":BUSCADO"), buscado);
        liga(QStringLiteral(":anosai"), ctx.AnoConsulta);
        if (professor) {
            c.sql += QStringLiteral(" and tturma.Codigo in (Select CodTurma From tprofessorturmas where CodTurma = "
                                    "tturma.Codigo and CodProfessor = :professor and ano = :anosai )");
            liga(QStringLiteral(":professor"), professorDoUsuario());
        }
        c.sql += QStringLiteral(" order By Descricao");
        c.coluna = QStringLiteral("codigo");
        return true;
    case 5:
        c.sql = QStringLiteral("Select Codigo, Nome From tmotoristas where upper(NOME) LIKE :BUSCADO order By Nome");
        liga(QStringLiteral(":BUSCADO"), buscado);
        return true;
    case 6:
        c.sql = QStringLiteral("Select RotaTransporte From trotas where upper(RotaTransporte) LIKE :BUSCADO order By "
                               "RotaTransporte");
        liga(QStringLiteral(":BUSCADO"), buscado);
        c.coluna = QStringLiteral("RotaTransporte");
        return true;
    case 7:
        c.sql = QStringLiteral("Select Placa, Descricao From tveiculos where upper(DESCRICAO) LIKE :BUSCADO order By "
                               "Descricao");
        liga(QStringLiteral(":BUSCADO"), buscado);
        c.coluna = QStringLiteral("Placa");
        return true;
    case 8:
        c.sql = QStringLiteral("Select Codigo, Oficina From toficina where upper(OFICINA) LIKE :BUSCADO order By Oficina");
        liga(QStringLiteral(":BUSCADO"), buscado);
        return true;
    case 9:
        c.sql = QStringLiteral("select Aluno as Codigo, Aluno1 as Nome From tmatricula1 where Ano = :ano and Turma = :turma");
        liga(QStringLiteral(":ano"), ctx.AnoBase);
        liga(QStringLiteral(":turma"), ctx.TurmaSelecionada);
        // A teacher lists only the students of a class linked to the teacher in the year.
        if (professor) {
            c.sql += QStringLiteral(" and exists (Select CodTurma From tprofessorturmas where CodTurma = :turma and "
                                    "CodProfessor = :professor and ano = :ano)");
            liga(QStringLiteral(":professor"), professorDoUsuario());
        }
        c.sql += QStringLiteral(" order by aluno1");
        return true;
    case 10:
        c.sql = QStringLiteral("Select Codigo, Aluno From taluno where upper(aluno) LIKE :BUSCADO ")
            + QStringLiteral(" and Codigo in (select aluno from tmatricula1 where ano = :bano) ")
            + QStringLiteral(" order By Aluno");
        liga(QStringLiteral(":BUSCADO"), buscado);
        liga(QStringLiteral(":bano"), ctx.AnoBase);
        return true;
    case 11:
        c.sql = QStringLiteral("Select Codigo, Aluno From taluno where upper(ALUNO) LIKE :BUSCADO ")
            + QStringLiteral(" and Codigo in (select aluno from tmatricula1 where ano = :bano and turma = :bturma ) ");
        liga(QStringLiteral(":BUSCADO"), buscado);
        liga(QStringLiteral(":bano"), ctx.AnoBase);
        liga(QStringLiteral(":bturma"), ctx.TurmaSelecionada);
        // A teacher lists only the students of a class linked to the teacher in the year.
        if (professor) {
            c.sql += QStringLiteral(" and exists (Select CodTurma From tprofessorturmas where CodTurma = :bturma and "
                                    "CodProfessor = :professor and ano = :bano) ");
            liga(QStringLiteral(":professor"), professorDoUsuario());
        }
        c.sql += QStringLiteral(" order By Aluno");
        return true;
    case 12:
        c.sql = QStringLiteral("Select Codigo, nome From tfuncionarios where upper(nome) LIKE :BUSCADO ")
            + QStringLiteral(" order By nome");
        liga(QStringLiteral(":BUSCADO"), buscado);
        return true;
    default:
        return false;
    }
}

} // namespace

TF_Consulta::TF_Consulta(QWidget *pai, const QString &conexao) : QDialog(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("F_Consulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    resize(518, 555);

    qConsulta = new QSqlQueryModel(this);
    qConsulta->setObjectName(QStringLiteral("qConsulta"));

    Grade1 = new QTableView(this);
    Grade1->setObjectName(QStringLiteral("Grade1"));
    Grade1->setModel(qConsulta);
    Grade1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade1->verticalHeader()->hide();
    Grade1->horizontalHeader()->setStretchLastSection(true);
    Grade1->setStyleSheet(QStringLiteral("QTableView { background-color: #FFFFE1; }"
                                         "QHeaderView::section { color: navy; font-weight: bold; }"));
    Grade1->installEventFilter(this);
    Grade1->viewport()->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("Localizar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new Maiusculas(Edit1));
    Label1->setBuddy(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    // Enter in the search edit must not press "Fechar".
    BitBtn1->setAutoDefault(false);

    auto *painel = new QHBoxLayout;
    painel->addWidget(Label1);
    painel->addWidget(Edit1, 1);
    painel->addWidget(BitBtn1);
    auto *geral = new QVBoxLayout(this);
    geral->addWidget(Grade1, 1);
    geral->addLayout(painel);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TF_Consulta::~TF_Consulta()
{
    if (F_Consulta == this)
        F_Consulta = nullptr;
}

void TF_Consulta::fechaConsulta() { qConsulta->clear(); }

void TF_Consulta::Edit1Change()
{
    fechaConsulta();
    const int modo = Contexto().TipoConsulta;
    const QString buscado = u'%' + Edit1->text().trimmed().toUpper() + u'%';
    Comando c;
    if (!comandoDoModo(modo, buscado, c))
        return;

    QSqlQuery q(QSqlDatabase::database(m_conexao, false));
    bool ok = q.prepare(c.sql);
    if (ok) {
        for (const auto &[nome, valor] : std::as_const(c.valores))
            q.bindValue(nome, valor);
        ok = q.exec();
    }
    if (!ok) {
        // Mode 9 ignores its errors and leaves the list empty.
        if (modo != 9)
            Mensagens::erro(MensagemBanco(q.lastError()), this);
        return;
    }
    m_coluna = c.coluna;
    qConsulta->setQuery(std::move(q));
    // As in the list of a table just opened, the first row is the current one.
    if (qConsulta->rowCount() > 0)
        Grade1->setCurrentIndex(qConsulta->index(0, 0));
}

void TF_Consulta::Grade1DblClick()
{
    QString codigo;
    const QModelIndex atual = Grade1->currentIndex();
    if (atual.isValid())
        codigo = qConsulta->record(atual.row()).value(m_coluna).toString();
    Contexto().CodigoConsulta = codigo;
    fechaConsulta();
    accept();
}

void TF_Consulta::BitBtn1Click()
{
    Contexto().CodigoConsulta.clear();
    reject();
}

void TF_Consulta::FormShow()
{
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    {
        const QSignalBlocker bloqueio(Edit1);
        Edit1->clear();
    }
    Edit1Change();
    Edit1->setFocus();
}

void TF_Consulta::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

bool TF_Consulta::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == Grade1->viewport() && e->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        // A double click anywhere in the list chooses the current row; a click on a row
        // has made it current before the double click arrives.
        Grade1DblClick();
        return true;
    }
    if (alvo == Grade1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Grade1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

QString AbreConsulta()
{
    if (!F_Consulta) {
        F_Consulta = new TF_Consulta;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, F_Consulta, &QObject::deleteLater);
    }
    F_Consulta->exec();
    return Contexto().CodigoConsulta;
}
