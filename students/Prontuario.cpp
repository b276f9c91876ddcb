/*
 * Shows the record under the shared cursor Dm_Base->TAluno3 and follows it. The navigation buttons
 * move that cursor directly, and its signals run mostraAluno, which rewrites the edits and the
 * photo. The two grids read TOcorrencia2 and TEntrevista2 through models of their own, and both
 * cursors are refreshed after a register is opened from here. aoMostrar opens the cursors that are
 * closed and paints the current record.
 */
#include "Prontuario.h"

#include "Dm_Base.h"
#include "LinhaFoto.h"
#include "ModeloDataset.h"
#include "RegistroJanelas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a read-only grid over a dataset. Entries of campos and titulos pair up by position, so
// both lists must keep the same order. The model is a child of the view and is destroyed with it;
// the dataset is only borrowed.
QTableView *grade(QWidget *pai, Dataset *ds, const QStringList &campos, const QStringList &titulos, const QString &nome)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    auto *m = new ModeloDataset(ds, campos, g);
    m->defineTitulos(titulos);
    g->setModel(m);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid for the next control instead of walking through its cells.
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TF_Prontuario::TF_Prontuario(QWidget *pai) : TJanela(pai)
{
    setObjectName(QStringLiteral("F_Prontuario"));
    setWindowTitle(QStringLiteral("Prontuario do Aluno"));
    Tabela *alunos = Dm_Base->TAluno3;
    auto *raiz = new QVBoxLayout(this);

    auto *nav = new QHBoxLayout;
    // Takes the member pointer by reference, so the new button is stored in the window's own
    // field. Texts go through fromUtf8 because some carry accents, as in "Próximo"; the object
    // names are plain ASCII.
    auto botao = [this, nav](QToolButton *&b, const char *nome, const char *texto, const char *dica) {
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(dica));
        nav->addWidget(b);
    };
    botao(BtPrimeiro, "BtPrimeiro", "|<", "Primeiro");
    botao(BtAnterior, "BtAnterior", "<", "Anterior");
    botao(BtProximo, "BtProximo", ">", "Próximo");
    botao(BtUltimo, "BtUltimo", ">|", "Último");
    nav->addStretch(1);
    raiz->addLayout(nav);
    // The buttons act on the dataset and not on the window; the edits change only through the
    // signals connected at the end of this constructor.
    connect(BtPrimeiro, &QToolButton::clicked, alunos, &Dataset::First);
    connect(BtAnterior, &QToolButton::clicked, alunos, &Dataset::Prior);
    connect(BtProximo, &QToolButton::clicked, alunos, &Dataset::Next);
    connect(BtUltimo, &QToolButton::clicked, alunos, &Dataset::Last);

    auto *dados = new QHBoxLayout;
    auto *form = new QFormLayout;
    auto campo = [this, form](QLineEdit *&e, const char *nome, const char *rotulo) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        form->addRow(QString::fromUtf8(rotulo), e);
    };
    campo(EditMatricula, "EditMatricula", "Matricula:");
    campo(EditNome, "EditNome", "Nome:");
    campo(EditPai, "EditPai", "Filiação:");
    campo(EditMae, "EditMae", "");
    EditMae->setAccessibleName(QStringLiteral("Mãe"));   // the second line of "Filiação"
    campo(EditEndereco, "EditEndereco", "Endereço:");
    campo(EditBairro, "EditBairro", "Bairro:");
    campo(EditFone, "EditFone", "Fone:");
    dados->addLayout(form, 1);
    ImageFoto = new QLabel(this);
    ImageFoto->setObjectName(QStringLiteral("ImageFoto"));
    ImageFoto->setFixedSize(92, 116);
    ImageFoto->setFrameShape(QFrame::Box);
    dados->addWidget(ImageFoto, 0, Qt::AlignTop);
    raiz->addLayout(dados);

    raiz->addWidget(new QLabel(QStringLiteral("Ocorrências:"), this));
    // The first list holds dataset field names and the second the titles shown, so the accents in
    // "Horário" and "Ocorrência" belong to the second alone.
    GradeOcorrencias = grade(this, Dm_Base->TOcorrencia2,
                             {QStringLiteral("Data"), QStringLiteral("Horario"), QStringLiteral("Aula"), QStringLiteral("Ocorrencia")},
                             {QStringLiteral("Data"), QStringLiteral("Horário"), QStringLiteral("Aula"), QStringLiteral("Ocorrência")},
                             QStringLiteral("GradeOcorrencias"));
    raiz->addWidget(GradeOcorrencias, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Entrevistas:"), this));
    GradeEntrevistas = grade(this, Dm_Base->TEntrevista2, {QStringLiteral("Data"), QStringLiteral("EntrevistadoNome")},
                             {QStringLiteral("Data"), QStringLiteral("Pessoa Entrevistada")}, QStringLiteral("GradeEntrevistas"));
    raiz->addWidget(GradeEntrevistas, 1);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtOcorrencia = new QPushButton(QStringLiteral("Ocorrência"), this);
    BtOcorrencia->setObjectName(QStringLiteral("BtOcorrencia"));
    BtEntrevista = new QPushButton(QStringLiteral("Entrevista"), this);
    BtEntrevista->setObjectName(QStringLiteral("BtEntrevista"));
    barra->addWidget(BtOcorrencia);
    barra->addWidget(BtEntrevista);
    raiz->addLayout(barra);
    // The register is asked for by class name, so its header is not needed here. When the name is
    // not registered nothing opens, but the two cursors are still refreshed.
    auto abreRegistro = [this](const QString &classe) {
        if (RegistroJanelas::existe(classe))
            RegistroJanelas::abre(classe, this);
        // what the register changed shows here
        Dm_Base->TOcorrencia2->Refresh();
        Dm_Base->TEntrevista2->Refresh();
    };
    // The lambda keeps a copy of abreRegistro, since the local one is gone once the constructor
    // returns.
    connect(BtOcorrencia, &QPushButton::clicked, this, [abreRegistro] { abreRegistro(QStringLiteral("TF_Ocorrencia")); });
    connect(BtEntrevista, &QPushButton::clicked, this, [abreRegistro] { abreRegistro(QStringLiteral("TF_Entrevista")); });

    // Both signals lead to the same repaint: moving to another student, or a change in the data of
    // the one shown. They can share the list only while their signatures are the same.
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram})
        connect(alunos, sinal, this, &TF_Prontuario::mostraAluno);
    resize(760, 600);
}

// Cursors already open are left as they are, so the student they stand on is kept. Since no signal
// need come in that case, the record is painted explicitly.
void TF_Prontuario::aoMostrar()
{
    for (Tabela *t : {Dm_Base->TAluno3, Dm_Base->TOcorrencia2, Dm_Base->TEntrevista2})
        if (!t->Active())
            t->Open();
    mostraAluno();
}

// Copies the cursor's current record to the window. With the cursor closed or without rows, the
// fields are emptied, so nothing of the student shown before remains.
void TF_Prontuario::mostraAluno()
{
    Tabela *t = Dm_Base->TAluno3;
    const bool tem = t->Active() && !t->IsEmpty();
    // The test on tem comes first, so no field is looked up without a current record.
    auto valor = [&](const char *campo) { return tem ? t->FieldByName(QLatin1String(campo)).AsString() : QString(); };
    EditMatricula->setText(valor("Codigo"));
    EditNome->setText(valor("Aluno"));
    EditPai->setText(valor("Pai"));
    EditMae->setText(valor("Mae"));
    EditEndereco->setText(valor("Endereco"));
    EditBairro->setText(valor("Bairro"));
    EditFone->setText(valor("Telefone"));
    // Without a student the photo routine gets a null QVariant in place of the field's value.
    MostraFoto(ImageFoto, tem ? t->FieldByName(QStringLiteral("foto")).Value() : QVariant());
}
