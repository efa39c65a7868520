#include "TechForm.h"

TTechForm::TTechForm(TComponent* AOwner) : TForm(AOwner) {}
