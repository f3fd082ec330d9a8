static void setValueAndNotifyIfChanged (AudioProcessorParameter& param, float newValue)
{
    // ZEFRIN: every value the host sends (the controller's and the audio thread's) passes here; one
    // that is not a number leaves the parameter as it is.
    if (! std::isfinite (newValue) || param.getValue() == newValue)
        return;
