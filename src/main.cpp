// kalbro: postprocessor for stochastic fatigue of welded shell and plate structures.
#include <cstdio>

int main()
{
    std::printf(" KALBRO\n Postprocessor for stochastic fatigue\n Version 4.1-02\n");
    return 0;
}
