#pragma once
// What a screen reader is told of each window: its name and its controls in reading order,
// each as a button, toggle, slider, text or list. Each window's constructor describes
// itself last.
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

void DescribeForScreenReader(TForm1& form);
void DescribeForScreenReader(TForm2& form);
void DescribeForScreenReader(TForm3& form);
void DescribeForScreenReader(TForm4& form);
void DescribeForScreenReader(TForm5& form);
