#pragma once
#include "Cadastro.h"

class QToolButton;
class TXDBLookUp;

// Register of the thematic units (ttemas): a theme name of up to 90 characters, required, filed
// under one series and one subject (each may stay empty). The series and subject boxes offer the
// data module's series and subjects by name; the button beside the series box opens the series
// register, whose new series the box offers at once; the subject search (while the theme is
// inserted or edited) takes the subject the search dialog answers.
class TF_Temas : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Temas(QWidget *pai = nullptr);

    // The subject search: the dialog lists the subjects (a teacher's own only, no class's curriculum).
    void SpeedButton1Click();
    void SpeedButton2Click();

    TXDBLookUp *DBLookupComboBox2 = nullptr;   // "Turma" (series)
    QToolButton *SpeedButton2 = nullptr;       // opens the series register
    TXDBLookUp *DBLookupComboBox1 = nullptr;   // "Componente Curricular"
    QToolButton *SpeedButton1 = nullptr;       // subject search
    QLineEdit *DBEdit1 = nullptr;              // "Unidade Temática"
};
