/*
 * Lists the students who are not enrolled in the working year and lets the user pick one. Every
 * change of the search text or of the order runs Edit1Change, which counts and queries again from
 * the database; nothing is filtered in memory. The choice travels through the shared Contexto():
 * Grade1DblClick writes AlunoSelecionado there and accepts the dialog, while a rejected dialog
 * leaves that value as it was.
 */
#include "ConNmatriculados.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosMatricula.h"
#include "Tela.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TF_ConNmatriculados::TF_ConNmatriculados(QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao), m_modelo(new QSqlQueryModel(this))
{
    setObjectName(QStringLiteral("F_ConNmatriculados"));
    setWindowTitle(QStringLiteral("Consulta alunos não matriculados"));
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    LbCabecalho = Tela::titulo(QString(), this);
    LbCabecalho->setObjectName(QStringLiteral("LbCabecalho"));
    layout->addWidget(LbCabecalho);

    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Localizar:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    rotulo->setBuddy(Edit1);
    auto *grupo = new QGroupBox(QStringLiteral("Consultar por"), this);
    auto *lg = new QHBoxLayout(grupo);
    RbCodigo = new QRadioButton(QStringLiteral("Código"), grupo);
    RbAluno = new QRadioButton(QStringLiteral("Aluno"), grupo);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbAluno->setObjectName(QStringLiteral("RbAluno"));
    RbAluno->setChecked(true);
    lg->addWidget(RbCodigo);
    lg->addWidget(RbAluno);
    linha->addWidget(rotulo);
    linha->addWidget(Edit1, 1);
    linha->addWidget(grupo);
    layout->addLayout(linha);

    Grade1 = GradeLeitura(this, m_modelo);
    layout->addWidget(Grade1, 1);

    DigitaMaiusculas(Edit1);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // The two buttons exclude each other, so RbCodigo toggles on a change in either direction and
    // one connection covers both orders.
    connect(RbCodigo, &QRadioButton::toggled, this, [this] { Edit1Change(); });
    connect(Grade1, &QTableView::doubleClicked, this, [this] { Grade1DblClick(); });
    Edit1->installEventFilter(this);
    Grade1->installEventFilter(this);
    // The first fill comes last because Edit1Change uses the header label, the grid and the option
    // buttons.
    Edit1Change();
}

TF_ConNmatriculados::~TF_ConNmatriculados() = default;

void TF_ConNmatriculados::Edit1Change()
{
    const QSqlDatabase db = TJanela::db();
    const int ano = Contexto().AnoBase;
    LbCabecalho->setText(QStringLiteral("Consulta Alunos não matriculados - Qtdade: ")
                         + QString::number(Matriculas::contaNaoMatriculados(db, ano, Edit1->text())));
    QSqlQuery q(db);
    // The statement must keep the parameters :ano and :nomealuno, and must return the code in
    // column 0 and the name in column 1, which the headings and Grade1DblClick rely on.
    q.prepare(Matriculas::sqlNaoMatriculados(RbCodigo->isChecked()));
    q.bindValue(QStringLiteral(":ano"), ano);
    // Matches the text anywhere in the name: " ana " becomes "%ANA%", and an empty search becomes
    // "%%", which lets every name through.
    q.bindValue(QStringLiteral(":nomealuno"), QString(QLatin1Char('%') + Edit1->text().trimmed().toUpper() + QLatin1Char('%')));
    q.exec();
    m_modelo->setQuery(std::move(q));
    // Headings can be set only after setQuery, since the model has no columns before it holds a
    // result.
    m_modelo->setHeaderData(0, Qt::Horizontal, QStringLiteral("Código"));
    m_modelo->setHeaderData(1, Qt::Horizontal, QStringLiteral("Aluno"));
    Grade1->setColumnWidth(0, 80);
    if (m_modelo->rowCount() > 0)
        Grade1->selectRow(0);
}

void TF_ConNmatriculados::Grade1DblClick()
{
    const QModelIndex i = Grade1->currentIndex();
    if (!i.isValid())
        return;
    // Column 0 is read whichever cell was clicked, so the context receives the code and not the
    // name.
    Contexto().AlunoSelecionado = m_modelo->index(i.row(), 0).data().toString();
    accept();
}

bool TF_ConNmatriculados::eventFilter(QObject *alvo, QEvent *e)
{
    // Enter in the list closes without a choice
    return TeclaPesquisaLista(alvo, e, Edit1, Grade1, [this] { reject(); }) || TJanela::eventFilter(alvo, e);
}
