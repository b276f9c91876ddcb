#include "FormularioAluno.h"

#include "Cadastro.h"
#include "EditData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QList<QPair<QString, QString>> escolhas(const QString &opcoes)
{
    QList<QPair<QString, QString>> r;
    for (const QString &o : opcoes.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype i = o.lastIndexOf(u'=');
        r.append({o.left(i), o.mid(i + 1)});
    }
    return r;
}

QWidget *controle(const CampoForm &c)
{
    switch (c.tipo) {
    case CampoForm::Texto:
        return CampoTexto(c.tamanho);
    case CampoForm::Data:
        return new TXDBDateEdit;
    case CampoForm::Memo: {
        auto *m = new QPlainTextEdit;
        m->setTabChangesFocus(true);
        m->setMaximumHeight(56);
        return m;
    }
    case CampoForm::Opcoes:
        return new TGrupoOpcoes(c.rotulo, escolhas(c.opcoes));
    case CampoForm::Marca:
        return new TCaixaSN(c.rotulo);
    case CampoForm::Mascara:
        return new TEditMascara(c.opcoes);
    case CampoForm::Decimal: {
        QLineEdit *e = CampoDecimal(c.tamanho, c.casas);
        e->setMaximumWidth(80);
        return e;
    }
    case CampoForm::Rotulo:
        break;
    }
    return nullptr;
}

} // namespace

QHash<QString, QWidget *> AdicionaCampos(TF_Cadastro *registro, QGroupBox *grupo, const QList<LinhaForm> &linhas)
{
    QHash<QString, QWidget *> controles;
    for (const LinhaForm &linha : linhas) {
        QList<QWidget *> widgets;
        QList<QPair<QString, QWidget *>> vinculos;
        for (const CampoForm &c : linha) {
            if (c.tipo == CampoForm::Rotulo) {
                auto *l = new QLabel(c.rotulo);
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
                widgets << l;
                continue;
            }
            QWidget *w = controle(c);
            // captions of their own: the option group's title, the check box's text
            if (c.tipo != CampoForm::Opcoes && c.tipo != CampoForm::Marca && !c.rotulo.isEmpty()) {
                auto *l = new QLabel(c.rotulo);
                l->setBuddy(w);
                widgets << l;
            }
            widgets << w;
            vinculos.append({c.coluna, w});
            controles.insert(c.coluna, w);
        }
        QWidget *fila = registro->adicionaLinha(QString(), widgets, grupo);
        for (const auto &v : std::as_const(vinculos))
            registro->vinculaCampo(v.first, v.second);
        // the row's first control takes the focus that reaches the row
        if (!vinculos.isEmpty())
            fila->setFocusProxy(vinculos.first().second);
    }
    return controles;
}

namespace FormAluno {

QList<LinhaForm> endereco()
{
    return {
        {{QStringLiteral("Endereço"), QStringLiteral("Endereco"), CampoForm::Texto, 30},
         {QStringLiteral("Bairro"), QStringLiteral("Bairro"), CampoForm::Texto, 20},
         {QStringLiteral("Cidade"), QStringLiteral("Cidade"), CampoForm::Texto, 20},
         {QStringLiteral("Estado"), QStringLiteral("Estado"), CampoForm::Texto, 4}},
        {{QStringLiteral("CEP"), QStringLiteral("Cep"), CampoForm::Mascara, 0, QStringLiteral("99999-999;_")},
         {QStringLiteral("Telefone"), QStringLiteral("Telefone"), CampoForm::Texto, 14},
         {QStringLiteral("Religião"), QStringLiteral("Religiao"), CampoForm::Texto, 20}},
    };
}

namespace {
QList<LinhaForm> genitor(const QString &quem, const QString &de, const QString &prefixo, const QString &endereco,
                         const QString &telefone)
{
    return {
        {{QStringLiteral("Nome ") + de, quem, CampoForm::Texto, 40},
         {QStringLiteral("Profissão"), prefixo + QStringLiteral("Profissao"), CampoForm::Texto, 20}},
        {{QStringLiteral("Nacionalidade ") + de, prefixo + QStringLiteral("Nacionalidade"), CampoForm::Texto, 20},
         {QStringLiteral("Naturalidade ") + de, prefixo + QStringLiteral("Naturalidade"), CampoForm::Texto, 50}},
        {{QStringLiteral("Endereço do Trabalho"), endereco, CampoForm::Texto, 40},
         {QStringLiteral("Telefone"), telefone, CampoForm::Texto, 18}},
    };
}
} // namespace

QList<LinhaForm> pai()
{
    return genitor(QStringLiteral("Pai"), QStringLiteral("do Pai"), QStringLiteral("Pai"), QStringLiteral("EnderecoTrabalho"),
                   QStringLiteral("TelTrabalho"));
}

QList<LinhaForm> mae()
{
    return genitor(QStringLiteral("Mae"), QStringLiteral("da Mãe"), QStringLiteral("Mae"), QStringLiteral("MaeEndTrabalho"),
                   QStringLiteral("MaeTelTrabalho"));
}

QList<LinhaForm> registroCivil()
{
    return {
        {{QStringLiteral("Cartório de registro"), QStringLiteral("NomaCartorio"), CampoForm::Texto, 50},
         {QStringLiteral("Termo/Matrícula"), QStringLiteral("CertidaoNascimento"), CampoForm::Texto, 42}},
        {{QStringLiteral("Data registro"), QStringLiteral("DataRegistro"), CampoForm::Data},
         {QStringLiteral("Livro"), QStringLiteral("LivroRegistro"), CampoForm::Texto, 10},
         {QStringLiteral("Folha"), QStringLiteral("FolhaRegistro"), CampoForm::Texto, 10},
         {QStringLiteral("Cidade"), QStringLiteral("CidadeNasc"), CampoForm::Texto, 50}},
    };
}

QList<LinhaForm> documentos()
{
    return {
        {{QStringLiteral("RG"), QString(), CampoForm::Rotulo},
         {QStringLiteral("Nº"), QStringLiteral("RG"), CampoForm::Texto, 20},
         {QStringLiteral("Expedidor"), QStringLiteral("ExpedidorRG"), CampoForm::Texto, 10},
         {QStringLiteral("Data expedição"), QStringLiteral("DataExpRG"), CampoForm::Data}},
        {{QStringLiteral("CPF"), QStringLiteral("CPF"), CampoForm::Mascara, 0, QStringLiteral("999.999.999-99;_")},
         {QStringLiteral("NIS"), QStringLiteral("NIS"), CampoForm::Texto, 20},
         {QStringLiteral("CARTÃO DO SUS"), QStringLiteral("cartaosus"), CampoForm::Texto, 18}},
    };
}

QList<LinhaForm> identificacao()
{
    return QList<LinhaForm>{{{QStringLiteral("Data de Nascimento"), QStringLiteral("DataNasc"), CampoForm::Data},
                             {QStringLiteral("Nacionalidade"), QStringLiteral("Nacionalidade"), CampoForm::Texto, 20},
                             {QStringLiteral("Naturalidade"), QStringLiteral("Naturalidade"), CampoForm::Texto, 50},
                             {QStringLiteral("UF (nasceu)"), QStringLiteral("ufnasce"), CampoForm::Texto, 2}}}
           + endereco()
           + QList<LinhaForm>{
               {{QStringLiteral("E-mail"), QStringLiteral("Email"), CampoForm::Texto, 160},
                {QStringLiteral("Nº Matricula da Escola"), QStringLiteral("MatriculaEscola"), CampoForm::Texto, 20}},
               {{QStringLiteral("Sexo"), QStringLiteral("Sexo"), CampoForm::Opcoes, 0, QStringLiteral("Masculino=M;Feminino=F")},
                {QStringLiteral("Localização"), QStringLiteral("Localizacao"), CampoForm::Opcoes, 0,
                 QStringLiteral("Urbana=U;Rural=R")},
                {QStringLiteral("Cor/Raça"), QStringLiteral("CorRaca"), CampoForm::Opcoes, 0,
                 QStringLiteral("Branca=B;Negra=N;Amarela=A;Parda=P;Indígena=I;Não declarada=D")}}};
}

} // namespace FormAluno
