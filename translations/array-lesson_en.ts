<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Bar</name>
    <message>
        <source>Управление уроком</source>
        <translation>Lesson controls</translation>
    </message>
    <message>
        <source>Шаг %1 из %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Перейти к шагу</source>
        <translation>Go to step</translation>
    </message>
    <message>
        <source>Ссылка на этот шаг</source>
        <translation>Link to this step</translation>
    </message>
    <message>
        <source>Ссылка скопирована</source>
        <translation>Link copied</translation>
    </message>
    <message>
        <source>Первый шаг</source>
        <translation>First step</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Шаг вперёд</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Последний шаг</source>
        <translation>Last step</translation>
    </message>
    <message>
        <source>Медленнее</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Быстрее</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation>Full screen</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>нажать кнопку</source>
        <translation>press the button</translation>
    </message>
    <message>
        <source>следующий шаг; без прогона — начать прогон</source>
        <translation>next step; with no run going, start one</translation>
    </message>
    <message>
        <source>шаг назад; после конца — снова последний шаг</source>
        <translation>one step back; after the end, the last step again</translation>
    </message>
    <message>
        <source>первый шаг прогона</source>
        <translation>the run&apos;s first step</translation>
    </message>
    <message>
        <source>последний шаг прогона, с ответом</source>
        <translation>the run&apos;s last step, with the answer</translation>
    </message>
    <message>
        <source>эта справка</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>во весь экран и обратно</source>
        <translation>full screen and back</translation>
    </message>
    <message>
        <source>только что выполненный оператор</source>
        <translation>the statement just performed</translation>
    </message>
    <message>
        <source>выполняемый цикл</source>
        <translation>the running loop</translation>
    </message>
    <message>
        <source>его вложенный цикл</source>
        <translation>its inner loop</translation>
    </message>
    <message>
        <source>условие выполнено</source>
        <translation>the condition held</translation>
    </message>
    <message>
        <source>условие не выполнено</source>
        <translation>the condition failed</translation>
    </message>
    <message>
        <source>значение только что записано</source>
        <translation>a value just written</translation>
    </message>
    <message>
        <source>значение только что прочитано</source>
        <translation>a value just read</translation>
    </message>
    <message>
        <source>Как пользоваться</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>фокус вперёд или назад</source>
        <translation>focus forward or back</translation>
    </message>
    <message>
        <source>другая страница</source>
        <translation>the other page</translation>
    </message>
    <message>
        <source>закрыть справку, иначе выйти из полного экрана</source>
        <translation>close the help, else leave full screen</translation>
    </message>
    <message>
        <source>закрыть программу</source>
        <translation>close the program</translation>
    </message>
    <message>
        <source>до первого прогона: строки, о которых задача</source>
        <translation>before the first run: the lines the task is about</translation>
    </message>
    <message>
        <source>оператор под условием</source>
        <translation>the statement the condition guards</translation>
    </message>
    <message>
        <source>значение ещё не задано</source>
        <translation>no value assigned yet</translation>
    </message>
    <message>
        <source>Цвета и знаки</source>
        <translation>Colours and signs</translation>
    </message>
    <message>
        <source>пробел</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>влево</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>вправо</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>режим предсказания: включить или выключить</source>
        <translation>the predict mode: on or off</translation>
    </message>
    <message>
        <source>предсказание: ответить строкой в рамке</source>
        <translation>predicting: answer with the framed row</translation>
    </message>
    <message>
        <source>предсказание: выбрать строку рамкой или номером</source>
        <translation>predicting: choose a row by the frame or its number</translation>
    </message>
    <message>
        <source>Auto быстрее или медленнее</source>
        <translation>Auto faster or slower</translation>
    </message>
    <message>
        <source>на вкладках: другая страница</source>
        <translation>on the tabs: the other page</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Lesson</name>
    <message>
        <source>program lab;</source>
        <translation>program lab;</translation>
    </message>
    <message>
        <source>var </source>
        <translation>var </translation>
    </message>
    <message>
        <source>  i, j, k: integer;</source>
        <translation>  i, j, k: integer;</translation>
    </message>
    <message>
        <source>  A: array[1..3,1..5] of integer;</source>
        <translation>  A: array[1..3,1..5] of integer;</translation>
    </message>
    <message>
        <source>begin</source>
        <translation>begin</translation>
    </message>
    <message>
        <source>  randomize;</source>
        <translation>  randomize;</translation>
    </message>
    <message>
        <source>  for i := 1 to 3 do</source>
        <translation>  for i := 1 to 3 do</translation>
    </message>
    <message>
        <source>    for j := 1 to 5 do</source>
        <translation>    for j := 1 to 5 do</translation>
    </message>
    <message>
        <source>      A[i, j] := i + j;</source>
        <translation>      A[i, j] := i + j;</translation>
    </message>
    <message>
        <source>  begin</source>
        <translation>  begin</translation>
    </message>
    <message>
        <source>      write(A[i, j]:3);</source>
        <translation>      write(A[i, j]:3);</translation>
    </message>
    <message>
        <source>    writeln;</source>
        <translation>    writeln;</translation>
    </message>
    <message>
        <source>  end;    </source>
        <translation>  end;    </translation>
    </message>
    <message>
        <source>  k := 0;</source>
        <translation>  k := 0;</translation>
    </message>
    <message>
        <source>      if A[i, j] &gt; 5 then  </source>
        <translation>      if A[i, j] &gt; 5 then  </translation>
    </message>
    <message>
        <source>        inc(k);</source>
        <translation>        inc(k);</translation>
    </message>
    <message>
        <source>  writeln(&apos;Ответ = &apos;, k);</source>
        <translation>  writeln(&apos;Answer = &apos;, k);</translation>
    </message>
    <message>
        <source>end.</source>
        <translation>end.</translation>
    </message>
    <message>
        <source>Программа закончена...</source>
        <translation>Program finished...</translation>
    </message>
    <message>
        <source>Ответ = </source>
        <translation>Answer = </translation>
    </message>
</context>
<context>
    <name>Listing</name>
    <message>
        <source>выделено</source>
        <translation>highlighted</translation>
    </message>
    <message>
        <source>текущая строка</source>
        <translation>current line</translation>
    </message>
    <message>
        <source>выполняемый цикл</source>
        <translation>running loop</translation>
    </message>
    <message>
        <source>вложенный цикл</source>
        <translation>inner loop</translation>
    </message>
    <message>
        <source>условие истинно</source>
        <translation>condition true</translation>
    </message>
    <message>
        <source>выполняется при истинном условии</source>
        <translation>runs when the condition is true</translation>
    </message>
    <message>
        <source>условие ложно</source>
        <translation>condition false</translation>
    </message>
</context>
<context>
    <name>Memory</name>
    <message>
        <source>не задано</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>записано</source>
        <translation>written</translation>
    </message>
    <message>
        <source>прочитано</source>
        <translation>read</translation>
    </message>
</context>
<context>
    <name>Narration</name>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>прочитано %1</source>
        <translation>read %1</translation>
    </message>
    <message>
        <source>прочитаны %1</source>
        <translation>read %1</translation>
    </message>
    <message>
        <source>экран очищен</source>
        <translation>screen cleared</translation>
    </message>
    <message>
        <source>на экран выведено «%1»</source>
        <translation>printed “%1”</translation>
    </message>
    <message>
        <source>условие истинно</source>
        <translation>condition true</translation>
    </message>
    <message>
        <source>условие ложно</source>
        <translation>condition false</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>,</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Авто: шаг раз в %1 с</source>
        <translation>Auto: one step every %1 s</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Обработка двумерных массивов. Кол-во чисел больше 5.</source>
        <translation>Processing two-dimensional arrays. Count of numbers greater than 5.</translation>
    </message>
    <message>
        <source>Демонстрация</source>
        <translation>Demonstration</translation>
    </message>
    <message>
        <source>Скопировать текст программы</source>
        <translation>Copy the program text</translation>
    </message>
    <message>
        <source>Задание: определить количество элементов этого массива значения которых больше 5.</source>
        <translation>Task: find how many elements of this array have a value greater than 5.</translation>
    </message>
    <message>
        <source>Наглядное пособие по Паскалю</source>
        <translation>A visual aid to Pascal</translation>
    </message>
    <message>
        <source>Память:</source>
        <translation>Memory:</translation>
    </message>
    <message>
        <source>Экран:</source>
        <translation>Screen:</translation>
    </message>
    <message>
        <source>Массив А:</source>
        <translation>Array A:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Первый шаг</source>
        <translation>First step</translation>
    </message>
    <message>
        <source>Последний шаг</source>
        <translation>Last step</translation>
    </message>
</context>
<context>
    <name>Predict</name>
    <message>
        <source>Какая строка выполнится следующей?</source>
        <translation>Which line runs next?</translation>
    </message>
    <message>
        <source>Что будет записано в %1?</source>
        <translation>What will %1 hold?</translation>
    </message>
    <message>
        <source>Верно</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Неверно: строка %1</source>
        <translation>Wrong: line %1</translation>
    </message>
    <message>
        <source>Неверно: %1</source>
        <translation>Wrong: %1</translation>
    </message>
    <message>
        <source>Верно: %1 из %2</source>
        <translation>Correct: %1 of %2</translation>
    </message>
</context>
</TS>
